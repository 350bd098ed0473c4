# The Debian package of the installation: `cpack -G DEB` in a build folder makes zarvel_<version>_<arch>.deb
# from what `cmake --install` puts under the prefix. Its run-time dependencies come from
# dpkg-shlibdeps reading the libraries and the tool; fonts and dictionaries are recommended, since
# the library works without them but draws Persian and checks spelling only where they are.
set(CPACK_PACKAGE_NAME zarvel)
set(CPACK_PACKAGE_VENDOR Zarvel)
set(CPACK_PACKAGE_CONTACT "Zarvel developers <zarvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mixed right-to-left and left-to-right text for desktop applications")
set(CPACK_PACKAGE_DESCRIPTION
    "Direction, shaping, layout, editing controls, markup, calendars and locales for Persian, Arabic and
Hebrew text mixed with Latin text: the libraries, the zarvel tool, the headers, a CMake package and
a pkg-config file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own libraries satisfy the tool's and each other's needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-core, fonts-dejavu-core, fontconfig, myspell-fa, hunspell-en-us, hunspell-he")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
