# Parsing and writing description text, side by side with three JSON parsers
# (used here only; simdjson as a library) on the same content, the big world
# among it.
add_executable(bench_parser ${CMAKE_CURRENT_LIST_DIR}/ParserBench.cpp)
target_include_directories(bench_parser PRIVATE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
target_link_libraries(bench_parser PRIVATE qel::qel qel_big_world nlohmann_json::nlohmann_json
  simdjson::simdjson
  benchmark::benchmark)

# The syntax check beside the reader, as the text grows.
add_executable(bench_checker ${CMAKE_CURRENT_LIST_DIR}/CheckerBench.cpp)
target_link_libraries(bench_checker PRIVATE qel::qel benchmark::benchmark benchmark::benchmark_main)
