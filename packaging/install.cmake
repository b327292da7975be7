# Install rules, laid out with GNUInstallDirs under any prefix:
#   bin/brindlewick                       the program
#   lib/brindlewick/brindlewick-print.so  its print dialogs, loaded on first use
#   share/brindlewick/help/               its help page (found as ../share/... from bin/)
#   share/applications/, share/icons/hicolor/, share/mime/packages/
#                                         menu entry, icon and the .ped file type
#   share/metainfo/                       AppStream metadata for software centres
#   share/man/man1/brindlewick.1.gz       the manual page
# `cmake --install build` uses CMAKE_INSTALL_PREFIX (/usr/local by default);
# `--prefix ~/.local` installs for one user.
include(GNUInstallDirs)

set(BRINDLEWICK_APP_ID org.brindlewick.Brindlewick)

install(TARGETS brindlewick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS brindlewick_print_dialogs LIBRARY DESTINATION ${BRINDLEWICK_MODULE_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlewick/help)

foreach(size 16 32 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/brindlewick-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME brindlewick.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/brindlewick.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/brindlewick.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brindlewick-ped.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${BRINDLEWICK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual page and the package's change log go out compressed (gzip -9n:
# no time stamp, so the same sources give the same bytes).
set(BRINDLEWICK_MAN_PAGE ${PROJECT_BINARY_DIR}/packaging/brindlewick.1.gz)
set(BRINDLEWICK_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
foreach(pair "brindlewick.1|${BRINDLEWICK_MAN_PAGE}" "changelog.Debian|${BRINDLEWICK_CHANGELOG}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/packaging/${source} -DOUT=${output}
            -P ${PROJECT_SOURCE_DIR}/packaging/gzip.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source} VERBATIM)
endforeach()
add_custom_target(brindlewick_compressed_docs ALL DEPENDS ${BRINDLEWICK_MAN_PAGE} ${BRINDLEWICK_CHANGELOG})
install(FILES ${BRINDLEWICK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright notice and change log a Debian package must carry; only the
# package installs them (component "deb", see cpack.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${BRINDLEWICK_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/brindlewick COMPONENT deb EXCLUDE_FROM_ALL)

# The menu entry names the installed program by its full path, which is only
# known at install time (cmake --install --prefix may change it).
install(CODE "set(BRINDLEWICK_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/${BRINDLEWICK_APP_ID}.desktop.in\")
set(BRINDLEWICK_APP_ID \"${BRINDLEWICK_APP_ID}\")
set(BRINDLEWICK_BIN_DIR \"${CMAKE_INSTALL_BINDIR}\")
set(BRINDLEWICK_DATA_DIR \"${CMAKE_INSTALL_DATADIR}\")
include(\"${PROJECT_SOURCE_DIR}/packaging/install_desktop_entry.cmake\")")
