# Checks that every CTest name is at most 100 characters long: CTest pads
# every line of its report to the longest name, so one long name makes the
# whole report that wide.
#   cmake -DCTEST=<ctest> -DBUILD=<build dir> -P check_test_names.cmake
cmake_minimum_required(VERSION 3.25)
set(limit 100)
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${status})")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N listed no tests")
endif()
foreach(test IN LISTS tests)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${test}")
  string(LENGTH "${name}" length)
  if(length GREATER limit)
    message(SEND_ERROR "a test name of ${length} characters (at most ${limit}): ${name}")
  endif()
endforeach()
