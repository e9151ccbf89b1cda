# Checks that a QtTest skip fails the test command as a GoogleTest skip does:
# the skip rule that every fontsheet.* entry carries must turn a real QSKIP
# (the probe's) into "not run", and every such entry must carry it.
#   cmake -DCTEST=<ctest> -DBUILD=<build dir> -DPROBE=<probe> -DRULE=<rule>
#         -DWORK=<scratch dir> -P check_skip_rule.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/CTestTestfile.cmake
  "add_test(probe \"${PROBE}\")\n"
  "set_tests_properties(probe PROPERTIES SKIP_REGULAR_EXPRESSION \"${RULE}\")\n")
execute_process(COMMAND ${CTEST} --test-dir ${WORK} OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT report MATCHES "probe [.]+[*]+Skipped")
  message(SEND_ERROR "a QSKIP under the skip rule is not reported as skipped:\n${report}")
endif()

execute_process(COMMAND ${CTEST} --test-dir ${BUILD} -N -R "^fontsheet[.]" -E "skips_are_not_run"
                        --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed (${status})")
endif()
string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "no fontsheet.* entries in ${BUILD}")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listing}" tests ${i} name)
  set(rule "")
  string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${i} properties)
  string(JSON entries ERROR_VARIABLE none LENGTH "${properties}")
  if(entries GREATER 0)
    math(EXPR lastEntry "${entries} - 1")
    foreach(j RANGE ${lastEntry})
      string(JSON key GET "${properties}" ${j} name)
      if(key STREQUAL "SKIP_REGULAR_EXPRESSION")
        string(JSON rule GET "${properties}" ${j} value 0)
      endif()
    endforeach()
  endif()
  if(NOT rule STREQUAL RULE)
    message(SEND_ERROR "${name} has no skip rule: a QSKIP in it would pass unseen")
  endif()
endforeach()
