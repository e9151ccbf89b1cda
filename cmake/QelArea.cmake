# An area of the engine names the areas whose headers its files include and
# lists the headers it owns (its fragment lists its sources). An area may use
# only the areas before it; scripts/check_area_includes.cmake checks the
# files against what the fragments say.
function(qel_area area)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;HEADERS")
  get_property(before GLOBAL PROPERTY QEL_AREAS_DECLARED)
  foreach(used IN LISTS arg_USES)
    if(NOT used IN_LIST before)
      message(FATAL_ERROR "The area ${area} uses ${used}, which is not an area before it")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QEL_AREAS_DECLARED ${area})
endfunction()
