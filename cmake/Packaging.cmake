# SPDX-License-Identifier: MIT
# The Debian package of the desktop game: `cpack -G DEB` in a build tree (the release preset's is
# the one to hand out: `cmake --workflow --preset deb`). Its library dependencies are read from
# what the program links (dpkg-shlibdeps); what it loads at run time is declared here.
set(CPACK_PACKAGE_NAME lintleaf)
set(CPACK_PACKAGE_VENDOR "Lintleaf")
# LINTLEAF_MAINTAINER is set beside the changelog (hosts/desktop/install), which names it too.
set(CPACK_PACKAGE_CONTACT "${LINTLEAF_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "laundry game for children: sort, wash, hang and iron")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_THREADS 0)  # compress on every core
# Packing and installing take the tree as it is built; they never start a build of everything
# (cpack would build the tests too).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The package holds the game alone: the fonts come from their own Debian packages (the installed
# tree of `cmake --install` carries copies instead, component "fonts").
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game packaged-program)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The text under the synopsis; Debian wants its lines under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A child walks a basket of dirty clothes through a laundry day: sorting\nthem into a white and a coloured basket and washing them in a machine,\nor soaking and scrubbing them by hand; then hanging them on the line\nand ironing and folding them. Played with a finger or the mouse alone.")
# The program without its symbol table, as Debian ships programs.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: EGL (SDL opens it itself), its driver and the GPU's (or the
# software) GL driver, the fonts the game's font names map to.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
       "libegl1" "libegl-mesa0 | libegl-vendor" "libgl1-mesa-dri" ${LINTLEAF_FONT_PACKAGES})

include(CPack)
