# Install rules and the Debian package.
#
# Two layouts, chosen when installing, by the prefix P. Every destination is
# relative, so DESTDIR and a moved prefix both work.
#
#   Debian's games layout, for P = /usr (the package, or a staged install
#   for one):
#     P/games/barcos                        launcher: enters the data directory, runs the game
#     P/share/games/barcos/Arquivos/Imagens/  the pictures (Arquivos/Sons: the effects)
#   Any other prefix (~/.local, /usr/local, /opt/...):
#     P/bin/barcos                          launcher, on most people's PATH
#     P/share/barcos/Arquivos/Imagens/      the pictures
#   Both:
#     P/libexec/barcos/barcos               the game itself
#     P/share/applications/barcos.desktop   menu entry
#     P/share/icons/hicolor/NxN/apps/       the icon
#     P/share/metainfo/                     AppStream metadata
#     P/share/man/man6/barcos.6.gz          manual page
#     P/share/doc/barcos/                   README and its screenshots, copyright, changelog.gz
include(GNUInstallDirs)

# Installing and packaging take what has been built; they never start a build
# themselves (build first: cmake --build, then cmake --install or cpack).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(BARCOS_ICON_SIZES 32 48 64 128 256)
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/icon ${CMAKE_BINARY_DIR}/icon)

set(BARCOS_METAINFO org.example.barcos.metainfo.xml)
set(BARCOS_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/barcos)

# One launcher per layout. Each reaches the other two directories from its
# own, so the paths are relative between the full install directories.
foreach(layout IN ITEMS games plain)
  if(layout STREQUAL "games")
    set(command_dir games)
    set(data_dir ${CMAKE_INSTALL_DATADIR}/games/barcos)
  else()
    set(command_dir ${CMAKE_INSTALL_BINDIR})
    set(data_dir ${CMAKE_INSTALL_DATADIR}/barcos)
  endif()
  file(RELATIVE_PATH BARCOS_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${command_dir}
       ${CMAKE_INSTALL_PREFIX}/${data_dir})
  file(RELATIVE_PATH BARCOS_PROGRAM_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${command_dir}
       ${CMAKE_INSTALL_PREFIX}/${BARCOS_PROGRAM_DIR}/barcos)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/barcos.in
                 ${CMAKE_BINARY_DIR}/launcher/${layout}/barcos @ONLY)
  set(BARCOS_${layout}_COMMAND_DIR ${command_dir})
  set(BARCOS_${layout}_DATA_DIR ${data_dir})
endforeach()

# Run first when installing: picks the layout by the prefix given then, and
# sets the directories the rules below install into.
install(CODE "
  string(REGEX REPLACE \"(.)/+\$\" \"\\\\1\" barcos_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  if(barcos_prefix STREQUAL \"/usr\")
    set(barcos_layout games)
    set(barcos_command_dir \"${BARCOS_games_COMMAND_DIR}\")
    set(barcos_data_dir \"${BARCOS_games_DATA_DIR}\")
  else()
    set(barcos_layout plain)
    set(barcos_command_dir \"${BARCOS_plain_COMMAND_DIR}\")
    set(barcos_data_dir \"${BARCOS_plain_DATA_DIR}\")
  endif()
  message(STATUS \"Layout: \${barcos_layout} (command in \${barcos_command_dir})\")
")
install(PROGRAMS "${CMAKE_BINARY_DIR}/launcher/\${barcos_layout}/barcos"
        DESTINATION "\${barcos_command_dir}")
install(FILES ${BARCOS_PICTURES} DESTINATION "\${barcos_data_dir}/Arquivos/Imagens")
install(FILES ${BARCOS_PICTURES_EN} DESTINATION "\${barcos_data_dir}/Arquivos/Imagens/en")
install(FILES ${BARCOS_SOUNDS} DESTINATION "\${barcos_data_dir}/Arquivos/Sons")

install(TARGETS barcos RUNTIME DESTINATION ${BARCOS_PROGRAM_DIR})
# Stripped (cpack, or cmake --install --strip), the program also loses the
# compiler's .comment and .note sections, as dh_strip does it for Debian.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(
      COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BARCOS_PROGRAM_DIR}/barcos\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
")

install(FILES ${CMAKE_SOURCE_DIR}/packaging/barcos.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS BARCOS_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icon/barcos-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME barcos.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BARCOS_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian keeps them: at the
# highest level, with no name or time stamp in the header, so every build
# gives the same bytes.
find_program(BARCOS_GZIP gzip REQUIRED)
set(barcos_compressed)
foreach(pair IN ITEMS "barcos.6|barcos.6.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${BARCOS_GZIP}
            ${CMAKE_SOURCE_DIR}/packaging/${source} ${CMAKE_BINARY_DIR}/packaging/${target}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${source}
    VERBATIM)
  list(APPEND barcos_compressed ${CMAKE_BINARY_DIR}/packaging/${target})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${barcos_compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/barcos.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The screenshots the README shows and the pages it links, so that its
# links work there too.
file(GLOB barcos_screenshots CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png
     ${CMAKE_SOURCE_DIR}/docs/*.md)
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
