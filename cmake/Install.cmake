# The installed tree and its Debian package (cpack -G DEB). Relative to the prefix:
#   bin/gameclient, bin/gameclient-package-tool   the client and the operator's checker
#   lib/gameclient/                               the web process extension, alone
#   share/gameclient/config.zip                   the configuration package
#   share/applications/gameclient.desktop         started in share/gameclient
#   share/icons/hicolor/*/apps/gameclient.*       the icon the program draws
# The client finds its extension from its own path, so the tree may be moved.
set(LC_CONFIG_PACKAGE "" CACHE FILEPATH "The configuration package (config.zip) to install; empty: the demo package")
set(LC_INSTALL_DATA_DIR share/gameclient)

if(LC_CONFIG_PACKAGE)
  set(lc_package ${LC_CONFIG_PACKAGE})
else()
  set(lc_package ${LC_DEMO_PACKAGE})
endif()

install(TARGETS gameclient RUNTIME DESTINATION bin)
install(PROGRAMS $<TARGET_FILE:package_tool> DESTINATION bin RENAME gameclient-package-tool)
install(TARGETS lc_webext LIBRARY DESTINATION ${LC_INSTALL_WEBEXT_DIR})
install(FILES ${lc_package} DESTINATION ${LC_INSTALL_DATA_DIR} RENAME config.zip)
install(DIRECTORY ${LC_ICON_DIR}/hicolor DESTINATION share/icons)
install(FILES ${PROJECT_SOURCE_DIR}/data/gameclient.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION share/doc/gameclient)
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
set(CPACK_PACKAGE_CONTACT "Game client developers <gameclient@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for a browser-based online game")
set(CPACK_PACKAGE_DESCRIPTION "A native desktop client for a browser-based online game: a
translucent launcher shows the operator's login page and a skinned game window hosts the
game page. Its look and endpoints come from the configuration package it installs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The package's fonts: the pages and the icon are drawn in WenQuanYi Zen Hei.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei")
include(CPack)
