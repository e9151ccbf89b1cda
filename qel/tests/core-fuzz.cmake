# Description text on arbitrary bytes: parsed, checked, read into the
# font-sheet model and into an object with every kind of property, written
# (with no finding) and read again.
qel_add_fuzzer(fuzz_describe
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz/DescribeFuzz.cpp
    ${PROJECT_SOURCE_DIR}/app/sheet/Model.cpp
    ${QEL_PARSE_SOURCES}
    ${QEL_CORE_SOURCES}
)
target_include_directories(fuzz_describe PRIVATE ${PROJECT_SOURCE_DIR}/app)
