# qel_area(AREA [USES AREA...] [TARGET LIBRARY] FILES FILE... [PRIVATE HEADER...])
#
# An area of the engine is a fragment named after it in the folder that holds
# its files (qel/qel/core/core.cmake, qel/qel/sprites/scene.cmake). The call
# lists, by name within that folder, the area's headers and sources (FILES)
# and the headers that only the engine's own sources and tests include
# (PRIVATE: neither installed nor in the reference; a public header includes
# none of them). USES names the areas whose headers its files include; the
# order of the areas is declared in qel/CMakeLists.txt and checked, with the
# includes, by scripts/check_area_includes.cmake.
#
# The sources are built into LIBRARY (qel unless TARGET says otherwise) and
# kept in QEL_<AREA>_SOURCES, so that a fuzzer can compile the same files
# with its own instrumentation.
function(qel_area area)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TARGET" "USES;FILES;PRIVATE")
  if(NOT arg_TARGET)
    set(arg_TARGET qel)
  endif()
  cmake_path(RELATIVE_PATH CMAKE_CURRENT_LIST_DIR BASE_DIRECTORY ${QEL_SOURCE_ROOT}
             OUTPUT_VARIABLE folder)
  set(files)
  set(sources)
  foreach(file IN LISTS arg_FILES arg_PRIVATE)
    list(APPEND files ${CMAKE_CURRENT_LIST_DIR}/${file})
    if(file MATCHES "\\.cpp$")
      list(APPEND sources ${CMAKE_CURRENT_LIST_DIR}/${file})
    endif()
  endforeach()
  foreach(header IN LISTS arg_PRIVATE)
    set_property(GLOBAL APPEND PROPERTY QEL_PRIVATE_HEADERS ${folder}/${header})
  endforeach()
  target_sources(${arg_TARGET} PRIVATE ${files})
  string(TOUPPER ${area} name)
  set(QEL_${name}_SOURCES ${sources} PARENT_SCOPE)
endfunction()
