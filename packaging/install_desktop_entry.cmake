# Runs at install time: writes the menu entry for the installed program and
# lets the desktop know about the new entry, icon and file type.

set(program "${CMAKE_INSTALL_PREFIX}/${BRINDLEWICK_BIN_DIR}/brindlewick")
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# Exec takes the path as one argument, quoted when it holds a character the
# desktop-entry rules reserve; inside the quotes " ` $ and \ are escaped with
# a backslash, and every backslash is doubled once more because the value is
# a desktop-entry string.
if(program MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" quoted "${program}")
  string(REGEX REPLACE "([\"`$])" "\\\\\\1" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(EXEC "\"${quoted}\"")
else()
  set(EXEC "${program}")
endif()
# TryExec is a plain string: only its backslashes need escaping.
string(REPLACE "\\" "\\\\" TRYEXEC "${program}")

set(entry "${root}/${BRINDLEWICK_DATA_DIR}/applications/${BRINDLEWICK_APP_ID}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${BRINDLEWICK_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# Staged installs (DESTDIR, packages) leave the caches to the package manager.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(UPDATE_MIME update-mime-database)
  find_program(UPDATE_DESKTOP update-desktop-database)
  find_program(UPDATE_ICONS gtk-update-icon-cache)
  set(share "${root}/${BRINDLEWICK_DATA_DIR}")
  if(UPDATE_MIME)
    execute_process(COMMAND "${UPDATE_MIME}" "${share}/mime" RESULT_VARIABLE ignored)
  endif()
  if(UPDATE_DESKTOP)
    execute_process(COMMAND "${UPDATE_DESKTOP}" -q "${share}/applications" RESULT_VARIABLE ignored)
  endif()
  if(UPDATE_ICONS AND EXISTS "${share}/icons/hicolor/index.theme")
    execute_process(COMMAND "${UPDATE_ICONS}" -q -t "${share}/icons/hicolor" RESULT_VARIABLE ignored)
  endif()
endif()
