// Plays the benchmarks' music for real, on OpenAL Soft's wave back end (a
// sound card that writes what it plays to a WAV file, mixing on its own
// thread at the pace of the clock), while the program's frames take between
// 1 and 100 ms: what a game with late frames would let the player hear.
// bench/music_wave_check.sh measures the recording with sox.
//
// Usage: music_wave_record OUT.wav [SECONDS]   (60 seconds by default)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "MusicFile.h"
#include "qel/audio/Context.h"
#include "qel/audio/Music.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/math/Clock.h"

namespace {

// OpenAL Soft reads its configuration at its first call: the wave back end,
// 16-bit without dither, so that a gap is exact zeros. Returns the file,
// to be removed once the device is open.
std::filesystem::path configureWaveDevice(const std::string& recording) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qel-wave-" + std::to_string(getpid()) + ".conf");
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
  std::fprintf(file,
               "[general]\ndrivers = wave\nchannels = stereo\nfrequency = %d\n"
               "sample-type = int16\noutput-limiter = false\ndither = false\n"
               "[wave]\nfile = %s\n",
               bench::kMusicRate, recording.c_str());
  std::fclose(file);
  setenv("ALSOFT_CONF", path.c_str(), 1);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.wav [SECONDS]\n", argv[0]);
    return 2;
  }
  const std::string recording = std::filesystem::absolute(argv[1]).string();
  const double seconds = argc > 2 ? std::atof(argv[2]) : 60;
  const std::string& music = bench::musicFile();
  const std::filesystem::path configuration = configureWaveDevice(recording);
  qel::OpenALPlayer player;
  long updates = 0;
  double longest = 0;
  bool stopped = false;
  {
    qel::Context context(&player);
    context.makeCurrent();
    std::filesystem::remove(configuration);
    qel::Music streamed(music);
    std::mt19937 random(5);
    std::uniform_int_distribution<int> frameMs(1, 100);
    const double start = qel::steadyTime();
    double last = start;
    streamed.play();
    while (last - start < seconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(frameMs(random)));
      const double now = qel::steadyTime();
      longest = std::max(longest, now - last);
      last = now;
      streamed.update(now);
      ++updates;
    }
    stopped = !streamed.isPlaying();
    streamed.stop();
  }
  std::printf("%ld updates over %.1f s, the longest frame %.1f ms\n", updates, seconds,
              1e3 * longest);
  if (stopped) std::fprintf(stderr, "the music stopped before the end\n");
  return stopped ? 1 : 0;
}
