// Fuzzes the WAV reader: the canonical header, the chunk walker, and the
// conversion of the samples into what players take. The input is copied into
// a block of exactly its size so that AddressSanitizer catches any access
// past the end, and the samples handed on are all read, as a player would.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "qel/audio/SoundSamples.h"
#include "qel/core/Stop.h"
#include "qel/macbank/WaveParser.h"

namespace {

// Thrown by the stops below: a stop is a defined outcome here, not a crash.
struct Stopped {};

}  // namespace

namespace qel {

void stop(const char*, ...) {
  throw Stopped{};
}
void stopOn(std::FILE*, const char*, ...) {
  throw Stopped{};
}
void warn(const char*, ...) {}

}  // namespace qel

// The parser's warnings would flood the fuzzer's report: ask libFuzzer, which
// reads its flags after this call, to close the target's stdout and stderr
// (it keeps a copy of stderr for itself).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments(*argv, *argv + *argc);
  static char closeOutput[] = "-close_fd_mask=3";
  arguments.insert(arguments.begin() + 1, closeOutput);
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  qel::AudioData file;
  try {
    const qel::SampleEncoding encoding = qel::parseWave(&file, bytes.get(), size, "fuzz.wav");
    const qel::SoundSamples samples(file, encoding, bytes.get(), "fuzz.wav");
    const qel::AudioData& audio = samples.audio();
    const auto* played = static_cast<const unsigned char*>(audio.data);
    const std::int64_t length = std::int64_t{audio.sampleCount} * audio.bytesPerSample;
    unsigned checksum = 0;
    for (std::int64_t i = 0; i < length; ++i) checksum += played[i];
    volatile unsigned sink = checksum;
    (void)sink;
  } catch (const Stopped&) {
  }
  return 0;
}
