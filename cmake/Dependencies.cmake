# Every dependency is a Debian package; scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
pkg_check_modules(WEBKIT_EXT REQUIRED IMPORTED_TARGET webkit2gtk-web-extension-4.1)
pkg_check_modules(KEYBINDER REQUIRED IMPORTED_TARGET keybinder-3.0)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(ZLIB REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# minizip goes into the programs statically: only the functions the client calls are
# loaded, not one more shared library with relocated pages of its own.
find_library(MINIZIP_ARCHIVE libminizip.a REQUIRED)
add_library(lc_minizip INTERFACE)
target_include_directories(lc_minizip INTERFACE ${MINIZIP_INCLUDE_DIRS})
target_link_libraries(lc_minizip INTERFACE ${MINIZIP_ARCHIVE} ZLIB::ZLIB)
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(Threads REQUIRED)
# webkit2gtk's pkg-config file (through gmodule's) makes programs export every symbol,
# for GModule lookups into the program. The client makes none, and an exported table
# of its symbols is only more pages to load and a larger scope for every lookup.
foreach(target PkgConfig::WEBKIT PkgConfig::WEBKIT_EXT)
  get_target_property(options ${target} INTERFACE_LINK_OPTIONS)
  if(options)
    list(REMOVE_ITEM options "-Wl,--export-dynamic")
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
  endif()
endforeach()
