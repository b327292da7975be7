# Installing Brindlewick for the desktop.
#
# The program keeps its settings file beside itself, so the program and its
# help/ folder are installed together into a folder the user can write to:
# <prefix>/lib/brindlewick. Without an explicit prefix that is ~/.local, the
# user's own place. A menu entry, the icon and the ".ped" file type go to
# <prefix>/share, where the desktop looks for them.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (per user by default)" FORCE)
endif()

set(BRINDLEWICK_PROGRAM_DIR lib/brindlewick)

install(TARGETS brindlewick RUNTIME DESTINATION ${BRINDLEWICK_PROGRAM_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${BRINDLEWICK_PROGRAM_DIR}/help)

foreach(size 16 32 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/brindlewick-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME brindlewick.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/brindlewick.png DESTINATION share/icons/hicolor/64x64/apps)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/brindlewick.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brindlewick-ped.xml DESTINATION share/mime/packages)

# The menu entry names the installed program by its full path, which is only
# known at install time (cmake --install --prefix may change it).
install(CODE "set(BRINDLEWICK_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/brindlewick.desktop.in\")
set(BRINDLEWICK_PROGRAM_DIR \"${BRINDLEWICK_PROGRAM_DIR}\")
include(\"${PROJECT_SOURCE_DIR}/packaging/install_desktop_entry.cmake\")")
