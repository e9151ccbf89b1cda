# Sounds, sources and the players that play them.
qel_area(audio USES core parse FILES
  AudioData.h
  Context.cpp
  Context.h
  Music.cpp
  Music.h
  OpenALPlayer.cpp
  OpenALPlayer.h
  Player.cpp
  Player.h
  Sound.cpp
  Sound.h
  SoundSamples.cpp
  SoundStream.cpp
  SoundStream.h
  Source.cpp
  Source.h
PRIVATE
  SoundSamples.h
)
# OpenALPlayer.h names OpenAL's device and context types.
target_link_libraries(qel PUBLIC PkgConfig::OPENAL)
# Music streams its files through libsndfile.
target_link_libraries(qel PRIVATE PkgConfig::SNDFILE)
