# Install rules and the Debian package.
#
# Layout below the prefix P (every destination is relative, so DESTDIR and
# a moved prefix both work):
#   P/bin/barcos                          launcher: enters the data directory, runs the game
#   P/libexec/barcos/barcos               the game itself
#   P/share/barcos/Arquivos/Imagens/      the five pictures, read relative to the working directory
#   P/share/applications/barcos.desktop   menu entry
#   P/share/icons/hicolor/NxN/apps/       the icon
#   P/share/doc/barcos/                   README and its screenshots
include(GNUInstallDirs)

# Installing and packaging take what has been built; they never start a build
# themselves (build first: cmake --build, then cmake --install or cpack).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(BARCOS_ICON_SIZES 32 48 64 128 256)
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/icon ${CMAKE_BINARY_DIR}/icon)

set(BARCOS_DATA_DIR ${CMAKE_INSTALL_DATADIR}/barcos)
set(BARCOS_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/barcos)

# The launcher reaches the other two directories from its own, so the paths
# are relative between the full install directories.
file(RELATIVE_PATH BARCOS_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/barcos)
file(RELATIVE_PATH BARCOS_PROGRAM_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/barcos/barcos)
configure_file(${CMAKE_SOURCE_DIR}/packaging/barcos.in ${CMAKE_BINARY_DIR}/launcher/barcos @ONLY)

install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/barcos DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS barcos RUNTIME DESTINATION ${BARCOS_PROGRAM_DIR})

install(FILES ${BARCOS_PICTURES} DESTINATION ${BARCOS_DATA_DIR}/Arquivos/Imagens)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/barcos.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS BARCOS_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icon/barcos-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME barcos.png)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The screenshots the README shows, so that its picture links work there too.
file(GLOB barcos_screenshots CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${barcos_screenshots} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# Debian package: cpack -G DEB (from the build directory).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME barcos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Barcos developers")
set(CPACK_PACKAGE_CONTACT "Barcos developers <barcos@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player arcade boat game")
# The summary above is the synopsis line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two boats sail on a sea that scrolls down the screen. Player 1 steers\nwith the arrow keys, player 2 with W, A, S and D, on one keyboard.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies come from the libraries the program links (the Allegro 4
# runtime among them), found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
