// Plays four sound files through OpenAL, one second each: three WAV files read
// by the engine's own parser, as common tools write them (the canonical
// 16-bit layout at 440 Hz; a "LIST" chunk of tags before the samples at
// 494 Hz; 24-bit WAVE_FORMAT_EXTENSIBLE stereo at 554 Hz), then an Ogg Vorbis
// file decoded by libsndfile (stereo, 660 Hz). The files are generated into a
// temporary directory first, and the sounds are described in text, as a
// world's description would give them.
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "qel/audio/Context.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/audio/Sound.h"
#include "qel/audio/Source.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace {

// The software tag, when given, is written before the samples: libsndfile
// puts it in a "LIST" chunk ahead of the data.
bool writeTone(const std::string& path, int format, int channels, double frequency,
               const char* software = nullptr) {
  constexpr int kRate = 44100;
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  if (software != nullptr) sf_set_string(file, SF_STR_SOFTWARE, software);
  std::vector<float> samples(kRate * channels);
  for (int i = 0; i < kRate; ++i) {
    const double value = 0.5 * std::sin(2 * std::numbers::pi * frequency * i / kRate);
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<float>(value);
  }
  sf_writef_float(file, samples.data(), kRate);
  sf_close(file);
  return true;
}

void playToTheEnd(qel::Sound& sound, qel::Source& source) {
  std::printf("playing %s\n", sound.file.c_str());
  sound.source = &source;
  sound.play(1.0);
  while (source.isPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

int main() {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("qel-play-sounds-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  if (!writeTone(directory / "a440.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 440) ||
      !writeTone(directory / "b494.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 494, "Lavf59") ||
      !writeTone(directory / "c554.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2, 554) ||
      !writeTone(directory / "e660.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 660)) {
    return 1;
  }

  qel::MacFileSystemBank bank;
  bank.basePath = directory.string() + "/";
  qel::OpenALPlayer player;
  {
    qel::Context context(&player);
    context.makeCurrent();
    qel::Source source;
    qel::Sound wave, tagged, wide, vorbis;
    wave.deserialize("{ 'type' : 'Sound', 'name' : 'beep', 'file' : 'a440.wav' }");
    tagged.deserialize("{ 'type' : 'Sound', 'name' : 'tagged', 'file' : 'b494.wav' }");
    wide.deserialize("{ 'type' : 'Sound', 'name' : 'wide', 'file' : 'c554.wav' }");
    vorbis.deserialize("{ 'type' : 'Sound', 'name' : 'chime', 'file' : 'e660.ogg' }");
    for (qel::Sound* sound : {&wave, &tagged, &wide, &vorbis}) {
      bank.loadSound(sound, sound->file.c_str());
      playToTheEnd(*sound, source);
    }
  }
  std::filesystem::remove_all(directory);
  return 0;
}
