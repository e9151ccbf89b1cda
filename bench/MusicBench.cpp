// Streamed music beside the whole decode a Sound load makes, on OpenAL
// Soft's loopback device: the cost of starting, what is held, the cost of
// update at 60 frames a second, and whether late frames let it run dry.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "LoopbackDevice.h"
#include "MusicFile.h"
#include "qel/audio/Context.h"
#include "qel/audio/Music.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/macbank/SoundFileDecoder.h"

namespace {

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Decoded {
  std::vector<std::int16_t> samples;
  int channels = 0;
  int rate = 0;
  long frames() const { return static_cast<long>(samples.size()) / channels; }
};

const Decoded& wholeDecode() {
  static const Decoded decoded = [] {
    Decoded d;
    d.samples = qel::decodeAudioFile(bench::musicFile().c_str(), &d.channels, &d.rate);
    return d;
  }();
  return decoded;
}

// The engine's player with its context current, then the loopback's
// context current over it: the music's source and sounds are made in the
// loopback, which mixes only when asked.
class Stage {
 public:
  Stage() {
    context_.makeCurrent();
    loopback.emplace();
  }
  std::optional<bench::LoopbackDevice> loopback;

 private:
  qel::OpenALPlayer player_;
  qel::Context context_{&player_};
};

struct Minute {
  std::vector<float> rendered;
  double updateSeconds = 0;  // processor time in update, all frames
  double peakUpdateSeconds = 0;
  long updates = 0;
};

// Plays a minute of the music from `startSeconds` (looping at the end of the
// file), rendering nextFrames() frames between updates as a game whose
// frames last that long would.
template <typename NextFrames>
Minute playMinute(Stage& stage, double startSeconds, NextFrames nextFrames) {
  constexpr long kFrames = 60L * bench::kMusicRate;
  Minute minute;
  minute.rendered.reserve(2 * kFrames);
  qel::Music music(bench::musicFile());
  music.seek(startSeconds);
  music.play();
  long done = 0;
  while (done < kFrames) {
    const long frames = std::min(nextFrames(), kFrames - done);
    stage.loopback->render(frames, minute.rendered);
    done += frames;
    const double before = threadSeconds();
    music.update(static_cast<double>(done) / bench::kMusicRate);
    const double spent = threadSeconds() - before;
    minute.updateSeconds += spent;
    minute.peakUpdateSeconds = std::max(minute.peakUpdateSeconds, spent);
    ++minute.updates;
  }
  return minute;
}

struct Gaps {
  long silentRuns = 0;  // stretches of silence where the music has none
  long framesOff = 0;   // frames unlike the file's at that point
  double largestError = 0;
  // Frames unlike the file's once the silent runs are taken out: none when
  // the music plays on after a dry run from where it stopped.
  long framesOffWithoutGaps = 0;
};

constexpr long kSilentRun = 32;  // 0.7 ms: the music is never this quiet

// Frames of played (interleaved stereo) unlike the whole decode from frame
// start on, wrapping at its end as the loop does.
long framesOff(const std::vector<float>& played, long start, double& largestError) {
  constexpr double kTolerance = 1.0 / 4096;
  const Decoded& file = wholeDecode();
  long off = 0;
  for (std::size_t i = 0; i < played.size(); i += 2) {
    const long at = 2 * ((start + static_cast<long>(i / 2)) % file.frames());
    double error = 0;
    for (int side = 0; side < 2; ++side)
      error = std::max(error, std::fabs(played[i + side] - file.samples[at + side] / 32768.0));
    largestError = std::max(largestError, error);
    if (error > kTolerance) ++off;
  }
  return off;
}

// played without its runs of at least kSilentRun silent frames, which it
// counts.
std::vector<float> withoutGaps(const std::vector<float>& played, long& runs) {
  constexpr float kSilence = 1e-5f;
  std::vector<float> heard;
  heard.reserve(played.size());
  std::size_t quietFrom = 0;
  long quiet = 0;
  const auto endQuiet = [&](std::size_t at) {
    if (quiet >= kSilentRun)
      ++runs;
    else if (quiet > 0)
      heard.insert(heard.end(), played.begin() + static_cast<long>(quietFrom),
                   played.begin() + static_cast<long>(at));
    quiet = 0;
  };
  for (std::size_t i = 0; i < played.size(); i += 2) {
    if (std::fabs(played[i]) < kSilence && std::fabs(played[i + 1]) < kSilence) {
      if (quiet++ == 0) quietFrom = i;
      continue;
    }
    endQuiet(i);
    heard.insert(heard.end(), {played[i], played[i + 1]});
  }
  endQuiet(played.size());
  return heard;
}

Gaps compare(const Minute& minute, double startSeconds) {
  const long start = std::lround(startSeconds * wholeDecode().rate);
  Gaps gaps;
  gaps.framesOff = framesOff(minute.rendered, start, gaps.largestError);
  double unused = 0;
  gaps.framesOffWithoutGaps = framesOff(withoutGaps(minute.rendered, gaps.silentRuns), start, unused);
  return gaps;
}

void report(benchmark::State& state, const Minute& minute, const Gaps& gaps) {
  state.counters["dryRuns"] = static_cast<double>(gaps.silentRuns);
  state.counters["framesOff"] = static_cast<double>(gaps.framesOff);
  state.counters["largestError"] = gaps.largestError;
  state.counters["framesOffWithoutGaps"] = static_cast<double>(gaps.framesOffWithoutGaps);
  state.counters["updates"] = static_cast<double>(minute.updates);
  state.counters["peakUpdateMs"] = 1e3 * minute.peakUpdateSeconds;
}

// What a Sound load of the file costs: all of it decoded into memory.
void BM_WholeDecode(benchmark::State& state) {
  std::size_t held = 0;
  for (auto _ : state) {
    int channels = 0, rate = 0;
    const std::vector<std::int16_t> samples =
        qel::decodeAudioFile(bench::musicFile().c_str(), &channels, &rate);
    benchmark::DoNotOptimize(samples.data());
    held = samples.size() * sizeof(std::int16_t);
  }
  state.counters["heldMB"] = static_cast<double>(held) / 1e6;
}
BENCHMARK(BM_WholeDecode)->Unit(benchmark::kMillisecond);

// Music made and started until its first blocks are queued.
void BM_MusicStart(benchmark::State& state) {
  Stage stage;
  std::int64_t held = 0;
  for (auto _ : state) {
    auto music = std::make_unique<qel::Music>(bench::musicFile());
    music->play();
    held = music->framesHeld() * 2 * static_cast<std::int64_t>(sizeof(std::int16_t));
    state.PauseTiming();
    music.reset();
    state.ResumeTiming();
  }
  state.counters["heldMB"] = static_cast<double>(held) / 1e6;
}
BENCHMARK(BM_MusicStart)->Unit(benchmark::kMillisecond);

// A simulated minute at 60 frames a second; the time is update's alone.
void BM_MusicUpdateAt60(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) {
    const Minute minute = playMinute(stage, 0, [] { return bench::kMusicRate / 60L; });
    state.SetIterationTime(minute.updateSeconds);
    state.counters["coreSharePercent"] = 100 * minute.updateSeconds / 60;
    report(state, minute, compare(minute, 0));
  }
}
BENCHMARK(BM_MusicUpdateAt60)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Frames of frameMs (0: lengths drawn between 1 and 100 ms) from startS
// seconds into the file; at 270 the minute wraps round the end of the file.
void BM_MusicLateFrames(benchmark::State& state) {
  const long frameMs = state.range(0);
  const double startSeconds = static_cast<double>(state.range(1));
  Stage stage;
  for (auto _ : state) {
    std::mt19937 random(11);
    std::uniform_int_distribution<long> uneven(bench::kMusicRate / 1000, bench::kMusicRate / 10);
    const Minute minute = playMinute(stage, startSeconds, [&] {
      return frameMs > 0 ? frameMs * bench::kMusicRate / 1000 : uneven(random);
    });
    state.SetIterationTime(minute.updateSeconds);
    report(state, minute, compare(minute, startSeconds));
  }
}
BENCHMARK(BM_MusicLateFrames)
    ->ArgNames({"frameMs", "startS"})
    ->ArgsProduct({{33, 50, 100, 0, 1000, 1500}, {0, 270}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// OpenAL Soft reads its configuration at its first call: the null back end
// stands in for the engine's own device, and nothing alters the mix, so what
// the loopback renders is the file's samples.
void configureOpenAL() {
  const std::filesystem::path path = std::filesystem::path(QEL_BENCH_CACHE) / "openal-null.conf";
  std::filesystem::create_directories(path.parent_path());
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
  std::fputs("[general]\ndrivers = null\noutput-limiter = false\ndither = false\n", file);
  std::fclose(file);
  setenv("ALSOFT_CONF", path.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  configureOpenAL();
  // Made (the first time) and decoded before any row, so that no row pays.
  wholeDecode();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
