# `cpack -G DEB` in the build folder: brindlewick_<version>-1_<arch>.deb,
# installed under /usr, with its library dependencies computed by
# dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME brindlewick)
set(CPACK_PACKAGE_VENDOR "Brindlewick")
set(CPACK_PACKAGE_CONTACT "Brindlewick developers <developers@brindlewick.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://brindlewick.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pedigree editor for dog breeders")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Install with DESTDIR so the menu entry names /usr/bin/brindlewick, not the
# staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
# Everything a plain install puts down, plus the copyright notice and change
# log that only the package carries.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};deb;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The certificate's names in every script it is asked for: DejaVu covers
# Latin, Greek and Cyrillic. The libraries found by shlibdeps are added.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brindlewick lets a dog breeder write down a dog's pedigree: a header line and
up to 62 ancestors, the sire's side and the dam's side, five generations each.
Pedigrees are saved as .ped files, champions can be marked in red, a picture
of the dog can head the pedigree, and the whole family tree can be exported
as one HTML page for a kennel website.")

include(CPack)
