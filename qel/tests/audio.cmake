qel_add_test(audio_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/audio/BankSoundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/Loopback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/MusicTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/WorldSoundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/OpenALConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/OpenALPlayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/PlaybackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/PlayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/SoundSamplesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/SoundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/Tone.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/WaveParserTest.cpp
  LIBS qel::qel qel::test_helpers PkgConfig::SNDFILE
)
# OpenAL Soft reads its configuration once per process: the player without a
# device needs a process configured with no driver.
qel_add_test(audio_nodevice_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/audio/NoDeviceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/audio/Tone.cpp
  LIBS qel::qel PkgConfig::SNDFILE
)
