#pragma once

#include <cstdint>
#include <string>

struct sf_private_tag;

namespace qel {

// A sound file read a block at a time, as interleaved 16-bit samples at the
// file's level (floating-point files scaled: full scale is 1.0), through
// libsndfile: WAV in all its layouts, FLAC, Ogg Vorbis, Opus, AIFF, MP3 and
// the rest it reads. The same samples as a whole decode of the file.
//
// Nothing here stops the process: a file that cannot be opened or read
// leaves a message naming it in error(), and the stream gives no more.
class SoundStream {
 public:
  explicit SoundStream(const std::string& path);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // Whether the stream can still give samples (it opened, and no read has
  // failed).
  bool ok() const { return file_ != nullptr && error_.empty(); }
  // Empty, or why the file cannot be read, naming it.
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // The frames the header claims; the real end is where read gives 0.
  std::int64_t frames() const { return frames_; }

  // Reads up to frameCount frames into samples (frameCount x channels
  // 16-bit samples); returns the frames read: 0 at the end of the data or
  // after a failure (then error() says it).
  long read(std::int16_t* samples, long frameCount);
  // Goes to the frame; false, with error() set, when the file cannot.
  bool seek(std::int64_t frame);

 private:
  std::string path_;
  std::string error_;
  sf_private_tag* file_ = nullptr;
  int channels_ = 0;
  int sampleRate_ = 0;
  std::int64_t frames_ = 0;
  // Floats as libsndfile gives them, before they become 16-bit samples.
  float* block_ = nullptr;
  long blockFrames_ = 0;
};

}  // namespace qel
