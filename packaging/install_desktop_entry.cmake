# Runs at install time: writes the menu entry for the installed program, puts
# a command-line link to it into <prefix>/bin, and lets the desktop know about
# the new entry, icon and file type.

set(program "${CMAKE_INSTALL_PREFIX}/${BRINDLEWICK_PROGRAM_DIR}/brindlewick")
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# Exec takes the path as one quoted argument; inside the quotes " ` $ and \
# are escaped with a backslash, and every backslash is doubled once more
# because the value is a desktop-entry string.
string(REPLACE "\\" "\\\\" quoted "${program}")
string(REGEX REPLACE "([\"`$])" "\\\\\\1" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
set(EXEC "\"${quoted}\"")
# TryExec is a plain string: only its backslashes need escaping.
string(REPLACE "\\" "\\\\" TRYEXEC "${program}")

set(entry "${root}/share/applications/brindlewick.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${BRINDLEWICK_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

set(link "${root}/bin/brindlewick")
message(STATUS "Installing: ${link}")
file(MAKE_DIRECTORY "${root}/bin")
file(REMOVE "${link}")
file(CREATE_LINK "../${BRINDLEWICK_PROGRAM_DIR}/brindlewick" "${link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")

# Staged installs (DESTDIR) leave the caches to the package manager.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(UPDATE_MIME update-mime-database)
  find_program(UPDATE_DESKTOP update-desktop-database)
  find_program(UPDATE_ICONS gtk-update-icon-cache)
  if(UPDATE_MIME)
    execute_process(COMMAND "${UPDATE_MIME}" "${root}/share/mime" RESULT_VARIABLE ignored)
  endif()
  if(UPDATE_DESKTOP)
    execute_process(COMMAND "${UPDATE_DESKTOP}" -q "${root}/share/applications" RESULT_VARIABLE ignored)
  endif()
  if(UPDATE_ICONS AND EXISTS "${root}/share/icons/hicolor/index.theme")
    execute_process(COMMAND "${UPDATE_ICONS}" -q -t "${root}/share/icons/hicolor" RESULT_VARIABLE ignored)
  endif()
endif()
