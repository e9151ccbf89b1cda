qel_add_test(audio_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/audio/PlayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/WaveParserTest.cpp
  LIBS qel::qel
)
