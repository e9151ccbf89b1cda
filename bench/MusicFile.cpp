#include "MusicFile.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <vector>

namespace bench {

namespace {

void write(const std::string& path) {
  SF_INFO info{};
  info.samplerate = kMusicRate;
  info.channels = 2;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    std::exit(1);
  }
  // A major triad on A3, each side voiced a little differently, swelling
  // every eight seconds between a third and the whole of its level.
  const double notes[] = {220.0, 277.18, 329.63};
  std::mt19937 random(7);
  std::normal_distribution<float> noise(0.0f, 0.01f);
  constexpr long kBlock = 4096;
  std::vector<float> block(2 * kBlock);
  const long total = static_cast<long>(kMusicSeconds) * kMusicRate;
  for (long start = 0; start < total; start += kBlock) {
    for (long i = 0; i < kBlock; ++i) {
      const double t = static_cast<double>(start + i) / kMusicRate;
      const double swell = 0.65 + 0.35 * std::sin(2 * std::numbers::pi * t / 8);
      for (int side = 0; side < 2; ++side) {
        double chord = 0;
        for (int n = 0; n < 3; ++n)
          chord += std::sin(2 * std::numbers::pi * notes[n] * (1 + 0.002 * side) * t + n);
        block[2 * i + side] = static_cast<float>(0.15 * swell * chord) + noise(random);
      }
    }
    sf_writef_float(file, block.data(), std::min(kBlock, total - start));
  }
  if (sf_close(file) != 0) {
    std::fprintf(stderr, "cannot finish %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

const std::string& musicFile() {
  static const std::string path = [] {
    const std::filesystem::path kept = std::filesystem::path(QEL_BENCH_CACHE) / "music-5min.ogg";
    if (!std::filesystem::exists(kept)) {
      // Written aside and renamed, so a run cut short leaves no half file
      // for the next to take.
      std::filesystem::create_directories(kept.parent_path());
      const std::filesystem::path partial = kept.string() + ".part";
      std::fprintf(stderr, "writing %s (once)\n", kept.c_str());
      write(partial.string());
      std::filesystem::rename(partial, kept);
    }
    return kept.string();
  }();
  return path;
}

}  // namespace bench
