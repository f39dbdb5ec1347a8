# Every feature library exports an include folder of its own, holding only its own headers
# under the name the sources spell ("launcher/pair_geometry.h"): links made in the build
# tree, <build>/include/<target>/<dir> -> <source>/<dir>, or with FILES only those headers
# of <dir> (a library that shares its folder with another). No library exports the
# repository root, so a library that includes a header of one it does not link (directly
# or through what it links) fails to compile.
function(lc_export_headers target dir)
  cmake_parse_arguments(arg "" "" "FILES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(arg_FILES)
    file(MAKE_DIRECTORY ${root}/${dir})
    foreach(header ${arg_FILES})
      if(NOT IS_SYMLINK ${root}/${dir}/${header})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir}/${header} ${root}/${dir}/${header} SYMBOLIC)
      endif()
    endforeach()
  else()
    file(MAKE_DIRECTORY ${root})
    if(NOT IS_SYMLINK ${root}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
