# Installs the build into a fresh prefix (with a blank in its name, as a
# user's folder may have) and checks what the desktop needs.
# Usage: cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P check_install.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../install_manifests.cmake)

set(prefix "${WORK_DIR}/install root")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
keep_install_manifests("${BUILD_DIR}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cmake --install failed:\n${output}")
endif()

# The program in bin/ finds its help page as ../share/brindlewick/help/.
set(program "${prefix}/bin/brindlewick")
foreach(file
    bin/brindlewick
    share/brindlewick/help/index.html
    share/applications/org.brindlewick.Brindlewick.desktop
    share/metainfo/org.brindlewick.Brindlewick.metainfo.xml
    share/man/man1/brindlewick.1.gz
    share/icons/hicolor/16x16/apps/brindlewick.png
    share/icons/hicolor/48x48/apps/brindlewick.png
    share/icons/hicolor/64x64/apps/brindlewick.png
    share/icons/hicolor/256x256/apps/brindlewick.png
    share/icons/hicolor/scalable/apps/brindlewick.svg
    share/mime/packages/brindlewick-ped.xml)
  if(NOT EXISTS "${prefix}/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()
# The Debian copyright notice and change log belong to the package only.
if(EXISTS "${prefix}/share/doc/brindlewick")
  fail("a plain install put down the package's share/doc/brindlewick")
endif()

# The menu entry must be valid and start the installed program with the file.
set(entry "${prefix}/share/applications/org.brindlewick.Brindlewick.desktop")
find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  fail("desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "error:")
  fail("desktop-file-validate rejects the entry:\n${output}")
endif()
file(STRINGS "${entry}" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${program}\" %f")
  fail("unexpected ${exec}")
endif()
file(STRINGS "${entry}" types REGEX "^MimeType=application/x-brindlewick-pedigree;$")
if(NOT types)
  fail("the menu entry does not take .ped files")
endif()

# The file type database built from the installed package maps *.ped to it,
# and the desktop database maps the type to the menu entry.
file(STRINGS "${prefix}/share/mime/globs2" globs REGEX "application/x-brindlewick-pedigree:\\*\\.ped$")
if(NOT globs)
  fail("the MIME database does not know *.ped")
endif()
file(STRINGS "${prefix}/share/applications/mimeinfo.cache" handlers
     REGEX "^application/x-brindlewick-pedigree=org.brindlewick.Brindlewick.desktop;$")
if(NOT handlers)
  fail("the desktop database does not offer Brindlewick for .ped files")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
restore_install_manifests()
message(STATUS "install into ${prefix} checked")
