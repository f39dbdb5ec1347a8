# The windowing layer is the only code that may include toolkit headers (GTK, GDK, GLib,
# cairo, pango, WebKit, JavaScriptCore, keybinder, X11). Configuring fails when a feature
# folder includes one, naming the file and the line.
function(lc_check_layer_boundary)
  set(feature_dirs app config platform browser controls launcher game chat)
  set(toolkit "^[ \t]*#[ \t]*include[ \t]*[<\"](gtk/|gdk/|glib|gio/|cairo|pango|webkit|jsc/|keybinder|X11/)")
  foreach(dir ${feature_dirs})
    file(GLOB_RECURSE sources ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    foreach(source ${sources})
      file(STRINGS ${source} lines REGEX "${toolkit}")
      if(lines)
        list(GET lines 0 first)
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
        message(FATAL_ERROR "${shown} includes a toolkit header (${first}); only os/ may")
      endif()
    endforeach()
  endforeach()
endfunction()
