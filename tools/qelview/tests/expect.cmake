# Runs a command and checks its exit status and what it printed:
#   cmake -DCOMMAND=prog|arg|... -DSTATUS=n -DPRINTS=regex -P expect.cmake
# COMMAND separates its words with "|" so that it passes through add_test.
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${PRINTS}")
  message(FATAL_ERROR "output does not match '${PRINTS}':\n${out}${err}")
endif()
