# Configures the tree as a game's build of the engine alone would
# (-DQEL_ENGINE_ONLY=ON) and builds the engine's libraries. GoogleTest, Qt and
# Google Benchmark are disabled, so looking for any of them fails the configure.
# Usage: cmake -DROOT=<source> -DDIR=<scratch build> -DGENERATOR=<generator>
#              [-DLAUNCHER=<compiler launcher>] -P check_engine_only.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${ROOT} -B ${DIR} -G ${GENERATOR} -DQEL_ENGINE_ONLY=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER}
  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed)
  message(FATAL_ERROR "The engine-only configure failed:\n${out}")
endif()
# A package looked for without REQUIRED leaves its traces in the cache.
file(STRINGS ${DIR}/CMakeCache.txt found REGEX "^(GTEST|GTest|Qt6|benchmark)[A-Za-z_]*:")
if(found)
  message(FATAL_ERROR "The engine-only configure looked for a test or editor package:\n${found}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} --target qel qel_glut
  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed)
  message(FATAL_ERROR "The engine-only build failed:\n${out}")
endif()
file(REMOVE_RECURSE "${DIR}")
