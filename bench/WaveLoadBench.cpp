// Loading a 50 MiB 24-bit WAV through the bank (read, chunk walk, conversion
// to 16-bit, hand-over to the stub player) beside a plain fread of the same
// file, the floor set by the page cache and the copy.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qel/audio/Context.h"
#include "qel/audio/Player.h"
#include "qel/audio/Sound.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace {

constexpr sf_count_t kFrames = 50 * 1024 * 1024 / 6;  // 24-bit stereo

// Written once per run, as WAVE_FORMAT_EXTENSIBLE (what sox writes for 24
// bits), and removed at exit.
const std::string& wavePath() {
  static const std::string path = [] {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qel-bench-" + std::to_string(getpid()) + ".wav"))
                                 .string();
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAVEX | SF_FORMAT_PCM_24;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
      std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
      std::exit(1);
    }
    std::vector<int> block(2 * 44100);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<int>(i * 7919 << 8);
    for (sf_count_t done = 0; done < kFrames; done += 44100) {
      sf_writef_int(file, block.data(), std::min<sf_count_t>(44100, kFrames - done));
    }
    sf_close(file);
    std::atexit([] { std::filesystem::remove(wavePath()); });
    return path;
  }();
  return path;
}

std::int64_t fileSize() {
  return static_cast<std::int64_t>(std::filesystem::file_size(wavePath()));
}

void freadInto(unsigned char* buffer) {
  std::FILE* file = std::fopen(wavePath().c_str(), "rb");
  benchmark::DoNotOptimize(std::fread(buffer, 1, fileSize(), file));
  std::fclose(file);
  benchmark::ClobberMemory();
}

// The floor: one buffer, reused, so its pages are mapped after the first run.
void BM_FreadIntoReusedBuffer(benchmark::State& state) {
  const std::unique_ptr<unsigned char[]> buffer(new unsigned char[fileSize()]);
  for (auto _ : state) freadInto(buffer.get());
  state.SetBytesProcessed(state.iterations() * fileSize());
}
BENCHMARK(BM_FreadIntoReusedBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// What any load into a new block pays: the kernel maps and zeroes fresh pages.
void BM_FreadIntoNewBuffer(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<unsigned char[]> buffer(new unsigned char[fileSize() + 1]);
    freadInto(buffer.get());
  }
  state.SetBytesProcessed(state.iterations() * fileSize());
}
BENCHMARK(BM_FreadIntoNewBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadSoundThroughBank(benchmark::State& state) {
  const std::string& path = wavePath();
  // The stub prints a line per call; its lines go to /dev/null while the
  // benchmark runs, and the report still reaches the real standard output.
  std::fflush(stdout);
  const int realStdout = dup(STDOUT_FILENO);
  std::freopen("/dev/null", "w", stdout);
  {
    qel::Player player;
    qel::Context context(&player);
    context.makeCurrent();
    qel::Sound sound;
    qel::MacFileSystemBank bank;
    for (auto _ : state) bank.loadSound(&sound, path.c_str());
  }
  std::fflush(stdout);
  dup2(realStdout, STDOUT_FILENO);
  close(realStdout);
  state.SetBytesProcessed(state.iterations() * fileSize());
}
BENCHMARK(BM_LoadSoundThroughBank)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
