# Runs `package_tool check PACKAGE` and expects its exit status (STATUS) and a pattern
# (EXPECT) in its output. MAKE builds the package first: "text" (a text file named
# config.zip), "nomain" (the demo package without config/main1.png), "window" (the demo
# package with problems only the windows meet).
get_filename_component(dir ${PACKAGE} DIRECTORY)
if(MAKE)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
endif()
if(MAKE STREQUAL "text")
  file(WRITE ${PACKAGE} "this is a text file, not a zip archive\n")
elseif(MAKE STREQUAL "nomain" OR MAKE STREQUAL "window")
  file(ARCHIVE_EXTRACT INPUT ${DEMO} DESTINATION ${dir})
  if(MAKE STREQUAL "nomain")
    file(REMOVE ${dir}/config/main1.png)
  else()
    file(REMOVE ${dir}/config/3_o.png ${dir}/config/logo.png)
    file(READ ${dir}/config/cg.txt ini)
    string(REPLACE "edgeImage2=2\n" "edgeImage2=40\n" ini "${ini}")
    string(REPLACE "; edgeTopLeft\nx=0\n" "; edgeTopLeft\nx=398\n" ini "${ini}")
    file(WRITE ${dir}/config/cg.txt "${ini}")
  endif()
  file(REMOVE ${PACKAGE})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${PACKAGE} --format=zip config
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not write ${PACKAGE}")
  endif()
endif()

execute_process(COMMAND ${TOOL} check ${PACKAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "output does not match: ${EXPECT}")
endif()
