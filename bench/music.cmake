# Streamed music beside the whole decode, on OpenAL Soft's loopback device,
# and a recording of it on the wave back end. The five-minute Ogg file both
# play is made once and kept here.
add_library(qel_bench_music STATIC ${CMAKE_CURRENT_LIST_DIR}/MusicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoopbackDevice.cpp)
target_compile_definitions(qel_bench_music PUBLIC
  QEL_BENCH_CACHE="${CMAKE_CURRENT_BINARY_DIR}/music-cache")
target_link_libraries(qel_bench_music PUBLIC qel::qel PkgConfig::SNDFILE)

add_executable(bench_music ${CMAKE_CURRENT_LIST_DIR}/MusicBench.cpp)
target_link_libraries(bench_music PRIVATE qel_bench_music benchmark::benchmark)

add_executable(music_wave_record ${CMAKE_CURRENT_LIST_DIR}/MusicWaveRecord.cpp)
target_link_libraries(music_wave_record PRIVATE qel_bench_music)
