# parseWave and the conversion of its samples on arbitrary bytes. The
# target's own qel::stop turns each fatal stop into an early return.
qel_add_fuzzer(fuzz_wave
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/WaveFuzz.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/macbank/WaveParser.cpp
    ${PROJECT_SOURCE_DIR}/qel/qel/audio/SoundSamples.cpp
)
