#include "qel/macbank/SoundFileDecoder.h"

#include <AL/al.h>
#include <sndfile.h>

#include <limits>
#include <memory>

#include "qel/Stop.h"

namespace qel {

std::vector<std::int16_t> decodeAudioFile(const char* path, std::uint32_t* size, int* format,
                                          int* sampleRate) {
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path, SFM_READ, &info),
                                                           &sf_close);
  if (file == nullptr) {
    const int status = sf_error(nullptr);
    stop("getOpenALAudioData: ExtAudioFileOpenURL FAILED, Error = %d (%s)\n", status,
         sf_error_number(status));
  }
  if (info.channels > 2) {
    stop("getOpenALAudioData - Unsupported Format, channel count = %d.\n", info.channels);
  }
  // The byte count is checked in wide arithmetic: wrapped to 32 bits it would
  // size a block smaller than what is read into it.
  const std::int64_t bytesPerFrame = 2 * std::int64_t{info.channels};
  if (info.frames < 0 || info.frames > std::numeric_limits<ALsizei>::max() / bytesPerFrame) {
    stop("getOpenALAudioData: audio file too long for one buffer, %lld frames: %s\n",
         static_cast<long long>(info.frames), path);
  }
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t framesRead = sf_readf_short(file.get(), samples.data(), info.frames);
  const int status = sf_error(file.get());
  if (status != SF_ERR_NO_ERROR) {
    stop("getOpenALAudioData: ExtAudioFileRead FAILED, Error = %d (%s)\n", status,
         sf_strerror(file.get()));
  }
  // A length the header overstates leaves only what was decoded; the rest of
  // the block would be silence OpenAL should not play.
  samples.resize(static_cast<std::size_t>(framesRead * info.channels));
  *size = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  *format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  *sampleRate = info.samplerate;
  return samples;
}

}  // namespace qel
