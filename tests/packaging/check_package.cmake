# Builds the Debian package from the build folder, checks it with lintian,
# appstreamcli and man, unpacks it into a scratch root and runs it there with
# the program's folder not writable.
# Usage: cmake -DBUILD_DIR=<build> -DVERSION=<x.y.z> -DWORK_DIR=<scratch>
#              -DINSTALLED_TEST=<tst_installed> -P check_package.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../install_manifests.cmake)

foreach(tool dpkg dpkg-deb lintian appstreamcli man)
  string(TOUPPER "${tool}" var)
  string(REPLACE "-" "_" var "${var}")
  find_program(${var} ${tool})
  if(NOT ${var})
    message("SKIPPED: ${tool} is missing (Debian packages dpkg, lintian, appstream, man-db)")
    return()
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    fail("${ARGN} failed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# A failed run may have left the unpacked bin folder without write bits.
set(root "${WORK_DIR}/root")
set(bin "${root}/usr/bin")
if(IS_DIRECTORY "${bin}")
  file(CHMOD "${bin}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

# Everything the tools and the program write goes into the scratch folder:
# lintian's temporary files, the program's lock, caches and settings.
set(config "${WORK_DIR}/config")
foreach(pair "TMPDIR|tmp" "HOME|home" "XDG_CACHE_HOME|cache" "XDG_DATA_HOME|data" "XDG_RUNTIME_DIR|runtime"
             "XDG_CONFIG_HOME|config")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 variable)
  list(GET pair 1 folder)
  file(MAKE_DIRECTORY "${WORK_DIR}/${folder}")
  set(ENV{${variable}} "${WORK_DIR}/${folder}")
endforeach()
file(CHMOD "${WORK_DIR}/runtime" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
keep_install_manifests("${BUILD_DIR}")

# The package, named as Debian names it.
run("${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/out")
run("${DPKG}" --print-architecture)
string(STRIP "${output}" arch)
set(deb "${WORK_DIR}/out/brindlewick_${VERSION}-1_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${WORK_DIR}/out/*.deb")
  fail("no ${deb}; cpack made: ${made}")
endif()

run("${DPKG_DEB}" --field "${deb}" Package Version Section Maintainer Depends Description)
foreach(expected "Package: brindlewick" "Version: ${VERSION}-1" "Section: misc" "Maintainer: [^\n]+@"
                 "Depends: [^\n]*libqt6widgets6" "Depends: [^\n]*fonts-dejavu-core" "Description: [^\n]+\n [^\n]+")
  if(NOT output MATCHES "${expected}")
    fail("the control file lacks \"${expected}\":\n${output}")
  endif()
endforeach()

# lintian: no errors; warnings are shown in the test's output.
execute_process(COMMAND "${LINTIAN}" --tag-display-limit 0 "${deb}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "lintian:\n${output}")
if(output MATCHES "(^|\n)E: ")
  fail("lintian reports errors")
endif()

# Unpacked into a scratch root, everything is where the install rules put it.
run("${DPKG}" -x "${deb}" "${root}")
set(app_id org.brindlewick.Brindlewick)
foreach(file
    usr/bin/brindlewick
    usr/share/brindlewick/help/index.html
    usr/share/applications/${app_id}.desktop
    usr/share/metainfo/${app_id}.metainfo.xml
    usr/share/man/man1/brindlewick.1.gz
    usr/share/mime/packages/brindlewick-ped.xml
    usr/share/icons/hicolor/48x48/apps/brindlewick.png
    usr/share/icons/hicolor/scalable/apps/brindlewick.svg
    usr/share/doc/brindlewick/copyright)
  if(NOT EXISTS "${root}/${file}")
    fail("not in the package: ${file}")
  endif()
endforeach()
file(STRINGS "${root}/usr/share/applications/${app_id}.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=/usr/bin/brindlewick %f")
  fail("unexpected ${exec}")
endif()

execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${root}/usr/share/metainfo/${app_id}.metainfo.xml"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "appstreamcli validate --no-net: ${output}")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
  fail("appstreamcli validate --no-net:\n${output}")
endif()
execute_process(COMMAND "${MAN}" --warnings -l "${root}/usr/share/man/man1/brindlewick.1.gz"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  fail("man --warnings:\n${output}")
endif()

# Run from the unpacked root with its bin folder not writable, as under /usr.
file(COPY "${INSTALLED_TEST}" DESTINATION "${bin}")
file(CHMOD "${bin}" PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{BRINDLEWICK_PACKAGE_ROOT} "${root}")

# The program itself: --version where it has the option; a program without it
# takes the word for a file name and keeps its window open, so then it must
# start and still be running when stopped after a few seconds.
execute_process(COMMAND "${bin}/brindlewick" --version TIMEOUT 10
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  # "4.0.0" or the window title's "4.0" will do.
  string(REGEX MATCH "^[0-9]+\\.[0-9]+" major_minor "${VERSION}")
  string(REPLACE "." "\\." major_minor "${major_minor}")
  if(NOT output MATCHES "(^|[^0-9.])${major_minor}([^0-9]|\\.0|$)")
    fail("--version printed no ${VERSION}:\n${output}")
  endif()
elseif(result MATCHES "timeout")
  message(STATUS "no --version option: checking a start instead")
  execute_process(COMMAND "${bin}/brindlewick" TIMEOUT 5
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result MATCHES "timeout")
    fail("the unpacked program ended at start (${result}):\n${output}")
  endif()
else()
  fail("brindlewick --version failed (${result}):\n${output}")
endif()

# The program's own code beside it: settings written into the configuration
# folder and read back by the next start, F1 finding the installed help page,
# Print finding the installed print module.
foreach(step settingsWritten settingsReadBack helpPage printModule)
  run("${bin}/tst_installed" ${step})
  if(step STREQUAL "settingsWritten")
    file(GLOB beside "${bin}/*_settings.cfg")
    file(STRINGS "${config}/brindlewick/tst_installed_settings.cfg" count
         REGEX "^Menu.Generations.Generation=3")
    if(beside OR NOT count)
      fail("settings not in ${config}/brindlewick (beside the program: ${beside})")
    endif()
  endif()
endforeach()

file(CHMOD "${bin}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(REMOVE_RECURSE "${WORK_DIR}")
restore_install_manifests()
message(STATUS "package ${deb} checked")
