# parseWave on arbitrary bytes. The parser is compiled into the target itself
# so that it carries the fuzzer's coverage instrumentation, and the target's
# own qel::stop turns each fatal stop into an early return.
add_executable(fuzz_wave
  ${CMAKE_CURRENT_LIST_DIR}/fuzz/WaveFuzz.cpp
  ${PROJECT_SOURCE_DIR}/qel/qel/macbank/WaveParser.cpp
)
target_include_directories(fuzz_wave PRIVATE ${PROJECT_SOURCE_DIR}/qel)
target_compile_options(fuzz_wave PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_wave PRIVATE -fsanitize=fuzzer,address,undefined)
