# Warnings on and clean for the project's own code.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
# GLib's G_DEFINE_* and signal macros cast function pointers and use old-style casts in
# headers we cannot change; only the GTK sources of the windowing layer relax this,
# through lc_relax_toolkit_warnings().
function(lc_relax_toolkit_warnings target)
  target_compile_options(${target} PRIVATE -Wno-old-style-cast -Wno-cast-function-type)
endfunction()

# Picks the windowing layer's implementation (gtk or offscreen) for a program or test.
function(lc_use_layer target impl)
  set_target_properties(${target} PROPERTIES LC_OS_IMPL ${impl})
  target_link_libraries(${target} PRIVATE lc_os_${impl})
endfunction()
