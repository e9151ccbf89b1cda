# Banks and their decoders: whole files, PNG and JPEG images into textures,
# WAV and the other sound files into sounds.
qel_area(bank USES core image audio FILES
  Bank.h
  Data.cpp
  Data.h
  JpegDecoder.cpp
  MacBank.cpp
  MacBank.h
  MacBank_sound.cpp
  MacBank_texture.cpp
  MacFileSystemBank.cpp
  MacFileSystemBank.h
  PngDecoder.cpp
  SoundFileDecoder.cpp
  WaveParser.cpp
  WholeFile.cpp
PRIVATE
  JpegDecoder.h
  PngDecoder.h
  SoundFileDecoder.h
  WaveParser.h
  WholeFile.h
)
# libsndfile stands in for the platform's audio-file service: it decodes the
# non-WAV formats (FLAC, Ogg Vorbis, Opus, AIFF, CAF, W64, MP3) to 16-bit
# samples.
target_link_libraries(qel PRIVATE PNG::PNG PkgConfig::TURBOJPEG PkgConfig::SNDFILE)
