#include <AL/al.h>

#include <cstring>
#include <string>
#include <vector>

#include "qel/AudioData.h"
#include "qel/Sound.h"
#include "qel/Stop.h"
#include "qel/macbank/Data.h"
#include "qel/macbank/MacBank.h"
#include "qel/macbank/SoundFileDecoder.h"
#include "qel/macbank/WaveParser.h"

namespace qel {

namespace {

bool endsWith(const char* name, const char* suffix) {
  const std::size_t nameLength = std::strlen(name);
  const std::size_t suffixLength = std::strlen(suffix);
  return nameLength >= suffixLength &&
         std::memcmp(name + nameLength - suffixLength, suffix, suffixLength) == 0;
}

bool isWaveName(const char* name) {
  for (const char* suffix : {".wav", ".wave", ".WAV", ".WAVE"}) {
    if (endsWith(name, suffix)) return true;
  }
  return false;
}

}  // namespace

void MacBank::loadSound(Sound* sound, const char* name) {
  if (isWaveName(name)) {
    Data data;
    loadData(&data, name);
    // The size counts the zero byte loadData puts after the file.
    AudioData audio;
    parseWave(&audio, data.bytes(), data.size());
    sound->loadAudioData(audio);
    return;
  }
  const std::string path = resolve(name);
  std::uint32_t size = 0;
  int format = 0;
  int sampleRate = 0;
  const std::vector<std::int16_t> samples =
      decodeAudioFile(path.c_str(), &size, &format, &sampleRate);
  const ALenum error = alGetError();
  if (error != AL_NO_ERROR) {
    stop("OpenAL error = 0x%x loading audio file: %s\n", error, path.c_str());
  }
  // Decoded files go to OpenAL itself, whatever the sound's player.
  alBufferData(static_cast<ALuint>(sound->handle), format, samples.data(),
               static_cast<ALsizei>(size), sampleRate);
}

}  // namespace qel
