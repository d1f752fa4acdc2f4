# `cpack` in a build directory makes the Debian package,
# tabulo_<version>_<architecture>.deb, installing under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabulo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tabulo developers")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/tabulo/tabulo)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Japanese ruled-line text art")
# One line of the control file each, as Debian wants them under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tabulo draws tables, boxes and diagrams with box-drawing characters (thin,"
  "thick or ASCII) on a worksheet of character cells, each one full-width or"
  "two half-width characters, so the drawing stays aligned in any fixed-pitch"
  "font. Text and numbers go into the cells, ruled tables are built from four"
  "numbers or pasted from spreadsheet cells, and the drawing goes out as text"
  "to the clipboard or to a Shift-JIS (code page 932) file, and back in.")
set(TABULO_PACKAGE_MAINTAINER "Tabulo developers <tabulo@users.noreply.github.com>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${TABULO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Named by hand rather than found by dpkg-shlibdeps, which would also name
# the sanitizers' runtimes for a sanitized build. The libraries are the
# ones dpkg-shlibdeps finds for a Release build, Qt at the 6.4 the program
# is built and tested with. The platform plugin (xcb) and the input
# method's plugin come with libqt6gui6 on Debian 12. Without the IPA fonts
# every Japanese caption is an empty box and the grid falls back to a face
# that draws box-drawing pieces half-width.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), \
libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), \
libicu72, fonts-ipafont-gothic, fonts-ipafont-mincho")
# Qt's own Japanese texts for the standard buttons; the program runs
# without them, in English there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

# What Debian wants beside every package's files, in /usr/share/doc/tabulo:
# the licences of what it holds (machine-readable, cmake/debian/copyright)
# and the history of its releases. Its version, 2.01, has no Debian
# revision (no "-1"), so lintian takes it for a native package, whose
# changelog is changelog.gz; changelog.Debian.gz is for a package made from
# someone else's release, and lintian would call it the wrong name here.
# Being the changelog of a native package, it is read as a Debian
# changelog, hence that format for cmake/debian/changelog too.
include(GNUInstallDirs)
set(TABULO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tabulo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${TABULO_DOC_DIR})
find_program(GZIP_PROGRAM gzip REQUIRED)
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${changelog}
  COMMAND ${GZIP_PROGRAM} -9nf ${changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tabulo_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${TABULO_DOC_DIR})

include(CPack)
