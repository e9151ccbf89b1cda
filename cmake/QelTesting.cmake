# qel_add_test(NAME SOURCES... [LIBS libs...]): one GoogleTest executable,
# each of its tests registered with CTest.
if(QEL_TESTS)
  enable_testing()
  include(GoogleTest)
endif()

function(qel_add_test name)
  if(NOT QEL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Without the parameter's printed value in the name: a case table's
  # struct prints as its bytes (hundreds of characters, new at each run),
  # and each case is named by its table already.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endfunction()

# qel_add_fuzzer(NAME SOURCES... [LIBS libs...]): a libFuzzer target (clang).
# The engine sources it tests are listed among its sources, so that they are
# compiled with the fuzzer's coverage instrumentation.
function(qel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/qel)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()

# qel_picture_test(NAME PICTURE OUTPUT COMMAND...): the test NAME runs the
# command, which draws OUTPUT; NAME.matches_picture then compares OUTPUT byte
# for byte with the PICTURE committed beside the program.
function(qel_picture_test name picture output)
  if(NOT QEL_TESTS)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP picture_${name})
  add_test(NAME ${name}.matches_picture
    COMMAND ${CMAKE_COMMAND} -E compare_files ${picture} ${output})
  set_tests_properties(${name}.matches_picture
    PROPERTIES FIXTURES_REQUIRED picture_${name})
endfunction()
