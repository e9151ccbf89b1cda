# What the tests of several areas and the benchmarks share: a renderer that
# records its draws, WAV and image files made in memory, and the fixture that
# draws into the headless context. Included as "helpers/NAME.h". Test code:
# nothing here ships. The fixture is a GoogleTest header over the headless
# context; the tests that use it link both.
add_library(qel_test_helpers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/helpers/FourByTwoSprite.h
  ${CMAKE_CURRENT_LIST_DIR}/helpers/GLDrawTest.h
  ${CMAKE_CURRENT_LIST_DIR}/helpers/ImageFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpers/ImageFiles.h
  ${CMAKE_CURRENT_LIST_DIR}/helpers/RecordingRenderer.h
  ${CMAKE_CURRENT_LIST_DIR}/helpers/WaveBytes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpers/WaveBytes.h
)
add_library(qel::test_helpers ALIAS qel_test_helpers)
target_include_directories(qel_test_helpers PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qel_test_helpers PUBLIC qel::qel PRIVATE PNG::PNG PkgConfig::TURBOJPEG)
