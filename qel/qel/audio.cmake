qel_area(audio USES core bank HEADERS
  ${CMAKE_CURRENT_LIST_DIR}/AudioData.h
  ${CMAKE_CURRENT_LIST_DIR}/Context.h
  ${CMAKE_CURRENT_LIST_DIR}/OpenALPlayer.h
  ${CMAKE_CURRENT_LIST_DIR}/Player.h
  ${CMAKE_CURRENT_LIST_DIR}/Sound.h
  ${CMAKE_CURRENT_LIST_DIR}/SoundSamples.h
  ${CMAKE_CURRENT_LIST_DIR}/Source.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/SoundFileDecoder.h
  ${CMAKE_CURRENT_LIST_DIR}/macbank/WaveParser.h
)

target_sources(qel PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenALPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSamples.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/MacBank_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/SoundFileDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macbank/WaveParser.cpp
)
# OpenALPlayer.h names OpenAL's device and context types. libsndfile stands in
# for the platform's audio-file service: it decodes the non-WAV formats (FLAC,
# Ogg Vorbis, Opus, AIFF, CAF, W64, MP3) to 16-bit samples.
target_link_libraries(qel PUBLIC PkgConfig::OPENAL PRIVATE PkgConfig::SNDFILE)
