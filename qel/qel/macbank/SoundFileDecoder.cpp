#include "qel/macbank/SoundFileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <new>

#include "qel/audio/SoundSamples.h"
#include "qel/core/Stop.h"

namespace qel {

namespace {

constexpr sf_count_t kBlockFrames = 16384;
// A sound is at most this many samples: their byte count must fit an int.
constexpr std::int64_t kMaxSamples = std::numeric_limits<int>::max() / 2;
// What a header's claim may make us set aside before anything is decoded.
constexpr std::int64_t kMaxReservedSamples = std::int64_t{1} << 22;

void readAll(SNDFILE* file, int channels, const char* path, std::vector<std::int16_t>* samples) {
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * channels));
  for (;;) {
    const sf_count_t frames = sf_readf_float(file, block.data(), kBlockFrames);
    if (frames <= 0) return;
    const auto count = static_cast<std::size_t>(frames * channels);
    if (static_cast<std::int64_t>(samples->size() + count) > kMaxSamples) {
      stop("getOpenALAudioData: audio file too long for one buffer, more than %lld frames: %s\n",
           static_cast<long long>(kMaxSamples / channels), path);
    }
    std::transform(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count),
                   std::back_inserter(*samples), SoundSamples::toInt16);
  }
}

}  // namespace

std::vector<std::int16_t> decodeAudioFile(const char* path, int* channels, int* sampleRate) {
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path, SFM_READ, &info),
                                                           &sf_close);
  if (file == nullptr) {
    // The reason libsndfile logged ("System error : No such file or
    // directory."), which says more than the message of its error number.
    stop("getOpenALAudioData: ExtAudioFileOpenURL FAILED, Error = %d (%s): %s\n", sf_error(nullptr),
         sf_strerror(nullptr), path);
  }
  if (info.channels > 2) {
    stop("getOpenALAudioData - Unsupported Format, channel count = %d: %s\n", info.channels, path);
  }
  // Integer files read as floats in [-1, 1) and floating-point files as they
  // are, so both come back at the level they were written.
  sf_command(file.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
  std::vector<std::int16_t> samples;
  try {
    samples.reserve(static_cast<std::size_t>(
        std::clamp<std::int64_t>(info.frames * info.channels, 0, kMaxReservedSamples)));
    readAll(file.get(), info.channels, path, &samples);
  } catch (const std::bad_alloc&) {
    stop("Not enough memory for the samples of %s\n", path);
  }
  const int status = sf_error(file.get());
  if (status != SF_ERR_NO_ERROR) {
    stop("getOpenALAudioData: ExtAudioFileRead FAILED, Error = %d (%s): %s\n", status,
         sf_strerror(file.get()), path);
  }
  *channels = info.channels;
  *sampleRate = info.samplerate;
  return samples;
}

}  // namespace qel
