#include <cstring>
#include <string>
#include <vector>

#include "qel/audio/AudioData.h"
#include "qel/audio/Sound.h"
#include "qel/audio/SoundSamples.h"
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

// Both paths end in the sound's player, so every player, the stub included,
// sees every sound.
void MacBank::loadSound(Sound* sound, const char* name) {
  const std::string path = resolve(name);
  if (isWaveName(name)) {
    Data data;
    loadData(&data, name);
    // The size counts the zero byte loadData puts after the file.
    AudioData file;
    const SampleEncoding encoding = parseWave(&file, data.bytes(), data.size(), path.c_str());
    // The file's bytes are not needed afterwards: conversions may overwrite them.
    const SoundSamples samples(file, encoding, data.bytes(), path.c_str());
    sound->loadAudioData(samples.audio());
    return;
  }
  int channels = 0;
  int sampleRate = 0;
  const std::vector<std::int16_t> samples = decodeAudioFile(path.c_str(), &channels, &sampleRate);
  sound->loadAudioData(
      AudioData{sampleRate, channels, static_cast<int>(samples.size()), 2, samples.data()});
}

}  // namespace qel
