# Each feature library exports an include folder of its own, holding only its own headers'
# folder under the name the sources spell ("launcher/pair_geometry.h"): a link made in the
# build tree, <build>/include/<target>/<dir> -> <source>/<dir>. No library exports the
# repository root, so a library that includes a header of one it does not link (directly
# or through what it links) fails to compile.
function(lc_export_headers target dir)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  if(NOT IS_SYMLINK ${root}/${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
