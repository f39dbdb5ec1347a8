# The installed tree and its Debian package (cpack -G DEB). Relative to the prefix:
#   bin/gameclient, bin/gameclient-package-tool   the client and the operator's checker
#   lib/gameclient/gameclient-fetch               the helper that makes the platform requests
#   lib/gameclient/webext/                        the web process extension, alone
#   share/gameclient/config.zip                   the configuration package
#   share/applications/gameclient.desktop         started in share/gameclient
#   share/icons/hicolor/*/apps/gameclient.*       the icon the program draws
# The client finds its helper and extension from its own path, so the tree may be moved.
set(LC_CONFIG_PACKAGE "" CACHE FILEPATH "The configuration package (config.zip) to install; empty: the demo package")
set(LC_INSTALL_DATA_DIR share/gameclient)

if(LC_CONFIG_PACKAGE)
  set(lc_package ${LC_CONFIG_PACKAGE})
else()
  set(lc_package ${LC_DEMO_PACKAGE})
endif()

install(TARGETS gameclient RUNTIME DESTINATION bin)
install(PROGRAMS $<TARGET_FILE:package_tool> DESTINATION bin RENAME gameclient-package-tool)
install(TARGETS gameclient-fetch RUNTIME DESTINATION ${LC_INSTALL_LIB_DIR})
install(TARGETS lc_webext LIBRARY DESTINATION ${LC_INSTALL_WEBEXT_DIR})
install(FILES ${lc_package} DESTINATION ${LC_INSTALL_DATA_DIR} RENAME config.zip)
install(DIRECTORY ${LC_ICON_DIR}/hicolor DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/data/gameclient.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION share/doc/gameclient)
# install(PROGRAMS) is not stripped with the targets; a stripping install (cpack) strips
# the renamed checker too.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/gameclient-package-tool\")
endif()")

# Manual pages and the Debian changelog, compressed as Debian wants them.
set(LC_DEB_MAINTAINER "Game client packagers <gameclient@example.com>" CACHE STRING "Maintainer of the .deb")
string(TIMESTAMP lc_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(READ ${PROJECT_SOURCE_DIR}/data/changelog.Debian.in lc_changelog)
string(REPLACE "@VERSION@" "${PROJECT_VERSION}" lc_changelog "${lc_changelog}")
string(REPLACE "@MAINTAINER@" "${LC_DEB_MAINTAINER}" lc_changelog "${lc_changelog}")
string(REPLACE "@DATE@" "${lc_date}" lc_changelog "${lc_changelog}")
file(WRITE ${CMAKE_BINARY_DIR}/changelog.Debian "${lc_changelog}")
set(lc_gzipped)
foreach(source data/gameclient.1 data/gameclient-package-tool.1 ${CMAKE_BINARY_DIR}/changelog.Debian)
  get_filename_component(name ${source} NAME)
  get_filename_component(source ${source} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_BINARY_DIR}/doc/${name}
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/${name}
    DEPENDS ${source} VERBATIM)
  list(APPEND lc_gzipped ${CMAKE_BINARY_DIR}/doc/${name}.gz)
endforeach()
add_custom_target(lc_gzipped_docs ALL DEPENDS ${lc_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/doc/gameclient.1.gz ${CMAKE_BINARY_DIR}/doc/gameclient-package-tool.1.gz
  DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz DESTINATION share/doc/gameclient)
# The desktop entry names absolute paths, so it is written at install time for the
# prefix in use (cpack installs with its own).
install(CODE "
  file(READ \"${PROJECT_SOURCE_DIR}/data/gameclient.desktop.in\" entry)
  string(REPLACE \"@BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/bin\" entry \"\${entry}\")
  string(REPLACE \"@DATADIR@\" \"\${CMAKE_INSTALL_PREFIX}/${LC_INSTALL_DATA_DIR}\" entry \"\${entry}\")
  file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/gameclient.desktop\" \"\${entry}\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/gameclient.desktop\")")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gameclient)
set(CPACK_PACKAGE_VENDOR "Game client developers")
set(CPACK_PACKAGE_CONTACT "${LC_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for a browser-based online game")
set(CPACK_PACKAGE_DESCRIPTION "A native desktop client for a browser-based online game:
a translucent launcher shows the operator's login page and a skinned game
window hosts the game page. Its look and endpoints come from the
configuration package it installs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "games" is for programs in /usr/games; this one installs in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The package's fonts: the pages and the icon are drawn in WenQuanYi Zen Hei. A game's
# sound: WebKit decodes through GStreamer (WAV, MP3 and Ogg Vorbis and Opus in the base
# and good plugins, AAC in libav) and plays through PulseAudio or PipeWire's server, or
# plain ALSA without one; libwebkit2gtk only recommends these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, \
gstreamer1.0-libav, gstreamer1.0-pulseaudio, gstreamer1.0-alsa")
include(CPack)
