# `cmake --install` and cpack write install_manifest*.txt into the build
# folder. A test that installs into a scratch place keeps the manifests of
# the user's own installs: it saves them first and puts them back after.
#   keep_install_manifests(<build folder>)  ...  restore_install_manifests()
# Tests that install share the ctest RESOURCE_LOCK build_install, so that no
# two save and restore at the same time.

function(keep_install_manifests build_dir)
  set_property(GLOBAL PROPERTY install_manifests_dir "${build_dir}")
  foreach(name install_manifest.txt install_manifest_deb.txt)
    set(saved "")
    if(EXISTS "${build_dir}/${name}")
      file(READ "${build_dir}/${name}" saved)
      set(saved "kept:${saved}")
    endif()
    set_property(GLOBAL PROPERTY "install_manifest_${name}" "${saved}")
  endforeach()
endfunction()

function(restore_install_manifests)
  get_property(build_dir GLOBAL PROPERTY install_manifests_dir)
  if(NOT build_dir)
    return()
  endif()
  foreach(name install_manifest.txt install_manifest_deb.txt)
    get_property(saved GLOBAL PROPERTY "install_manifest_${name}")
    if(saved MATCHES "^kept:")
      string(SUBSTRING "${saved}" 5 -1 saved)
      file(WRITE "${build_dir}/${name}" "${saved}")
    else()
      file(REMOVE "${build_dir}/${name}")
    endif()
  endforeach()
endfunction()

# Stops the test with message, leaving the build folder's manifests as they were.
function(fail message)
  restore_install_manifests()
  message(FATAL_ERROR "${message}")
endfunction()
