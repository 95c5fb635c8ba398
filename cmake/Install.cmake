# What `cmake --install` puts in a prefix, and the packages CPack makes of it.
#
# Linux (GNU install directories): the game and the menu entry's command in
# bin/, the desktop entry, the icon at the desktop's sizes, the man page, the
# AppStream metadata, and the README and licence under share/doc/. CPack makes
# a Debian package of it: `cpack --preset deb`.
#
# Windows: the executable, the README and the licence at the top, zipped by
# `cpack --preset zip`.

# The reverse-DNS id that names the desktop entry, the icon and the AppStream
# metadata alike.
set(ZA_APP_ID com.example.zumigames.ZumiAsteroids)
set(ZA_PACKAGE_NAME zumiasteroids)

if(WIN32)
  install(TARGETS zumiasteroids RUNTIME DESTINATION .)
  # Windows opens .txt files on a double click.
  install(FILES README.md DESTINATION . RENAME README.txt)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
elseif(ZA_BUILD_SDL)
  include(GNUInstallDirs)
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ZA_PACKAGE_NAME})

  install(TARGETS zumiasteroids RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(PROGRAMS dist/zumiasteroids-menu DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES dist/${ZA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES dist/${ZA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES resources/icons/zumiasteroids-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZA_APP_ID}.png)
  endforeach()

  configure_file(dist/zumiasteroids.6.in ${CMAKE_BINARY_DIR}/man/zumiasteroids.6 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/zumiasteroids.6 dist/zumiasteroids-menu.6
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

  install(FILES README.md dist/changelog DESTINATION ${doc_dir})
  install(DIRECTORY docs/screenshots DESTINATION ${doc_dir}/docs)
  # Debian's place for the licence, under the name other systems use too.
  install(FILES LICENSE DESTINATION ${doc_dir} RENAME copyright)
endif()

set(CPACK_PACKAGE_NAME ${ZA_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Zumi Asteroids developers")
set(CPACK_PACKAGE_CONTACT "The Zumi Asteroids developers <developers@zumigames.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: shoot drifting asteroids apart in a tiny window")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.zumigames.example.com/zumiasteroids/)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${ZA_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The dependencies are those of the libraries the game links, as
  # dpkg-shlibdeps finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianLayout.cmake)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A small single-player arcade game: a ship on a wrap-around square playfield
shoots drifting asteroids apart, jumps through hyperspace, meets a flying
saucer, and enters a three-character name into a five-place high-score table.
It lives in a tiny borderless window that opens centred on the mouse pointer,
drawn in white and greys, with synthesised sound.")
endif()
include(CPack)
