#include "qel/audio/SoundStream.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "qel/audio/SoundSamples.h"

namespace qel {

namespace {

// The players take one or two channels of 16-bit samples.
constexpr int kMaxChannels = 2;

}  // namespace

SoundStream::SoundStream(const std::string& path) : path_(path) {
  // libsndfile would wait for ever on a pipe with no writer, and read a
  // device such as /dev/zero as long as it gives.
  std::error_code error;
  if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
    error_ = "the sound file " + path + " is not a regular file";
    return;
  }
  SF_INFO info{};
  file_ = sf_open(path.c_str(), SFM_READ, &info);
  if (!file_) {
    // What libsndfile logged ("System error : No such file or directory.")
    // says more than the message of its error number.
    error_ = "cannot read the sound file " + path + ": " + sf_strerror(nullptr);
    return;
  }
  if (info.channels < 1 || info.channels > kMaxChannels) {
    error_ = "the sound file " + path + " has " + std::to_string(info.channels) +
             " channels; music plays one or two";
    return;
  }
  channels_ = info.channels;
  sampleRate_ = info.samplerate;
  frames_ = info.frames;
  // Integer files read as floats in [-1, 1) and floating-point files as they
  // are, so both come back at the level they were written, as a whole
  // decode gives them.
  sf_command(file_, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
}

SoundStream::~SoundStream() {
  if (file_) sf_close(file_);
  delete[] block_;
}

long SoundStream::read(std::int16_t* samples, long frameCount) {
  if (!ok() || frameCount <= 0) return 0;
  if (frameCount > blockFrames_) {
    delete[] block_;
    block_ = new float[static_cast<std::size_t>(frameCount * channels_)];
    blockFrames_ = frameCount;
  }
  const sf_count_t frames = sf_readf_float(file_, block_, frameCount);
  if (frames < 0 || sf_error(file_) != SF_ERR_NO_ERROR) {
    error_ = "the sound file " + path_ + " cannot be read on: " + sf_strerror(file_);
    return 0;
  }
  std::transform(block_, block_ + frames * channels_, samples, SoundSamples::toInt16);
  return static_cast<long>(frames);
}

bool SoundStream::seek(std::int64_t frame) {
  if (!ok()) return false;
  if (sf_seek(file_, frame, SEEK_SET) < 0) {
    error_ = "the sound file " + path_ + " cannot be read from frame " + std::to_string(frame) +
             ": " + sf_strerror(file_);
    return false;
  }
  return true;
}

}  // namespace qel
