# Description text on arbitrary bytes: parsed, read into the font-sheet model
# and into an object with every kind of property, written and read again.
# The engine's core and the model are compiled into the target itself so that
# they carry the fuzzer's coverage instrumentation.
add_executable(fuzz_describe
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/DescribeFuzz.cpp
  ${PROJECT_SOURCE_DIR}/app/Model.cpp
  ${QEL_CORE_SOURCES}
)
target_include_directories(fuzz_describe PRIVATE ${PROJECT_SOURCE_DIR}/qel ${PROJECT_SOURCE_DIR}/app)
target_compile_options(fuzz_describe PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_describe PRIVATE -fsanitize=fuzzer,address,undefined)
