# cmake -DCOMPILER=... -DINCLUDE=<installed include dir> -DSOURCE=old_path.cpp
#   [-DFLAGS=a;b] -P old-path.cmake
# Compiles a file that includes a moved header by its old path against the
# installed headers, with warnings as errors: it must compile, and the note
# that names the new path must appear exactly once.
execute_process(
  COMMAND ${COMPILER} -std=c++20 -Wall -Wextra -Werror ${FLAGS} -fsyntax-only
          -I${INCLUDE} ${SOURCE}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the old include path does not compile:\n${out}${err}")
endif()
set(note "qel/Serializable.h is deprecated: include \"qel/core/Serializable.h\" instead")
string(REGEX MATCHALL "${note}" notes "${out}${err}")
list(LENGTH notes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the note once, saw it ${count} times:\n${out}${err}")
endif()
