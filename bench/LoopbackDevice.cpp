/*
 * Wraps an OpenAL device that has no output of its own: the constructor opens it and fixes its mix
 * format, and each render call then pulls the next stretch of sound into the caller's vector.
 */
#include "LoopbackDevice.h"

#include <AL/alext.h>

#include <cstdio>
#include <cstdlib>

#include "MusicFile.h"

namespace bench {

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "OpenAL loopback: %s\n", what);
  std::exit(1);
}

// Looked up on the first call and kept for later ones.
LPALCRENDERSAMPLESSOFT renderSamples() {
  static const auto function =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return function;
}

}  // namespace

LoopbackDevice::LoopbackDevice() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) fail("no ALC_SOFT_loopback");
  const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  device_ = open(nullptr);
  if (device_ == nullptr) fail("cannot open a device");
  // Key and value pairs ended by a zero; render's two floats a frame depend on this format.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,           ALC_FREQUENCY,   kMusicRate,
                               0};
  context_ = alcCreateContext(device_, attributes);
  if (context_ == nullptr) fail("cannot make a context");
  makeCurrent();
}

LoopbackDevice::~LoopbackDevice() {
  // A current context must be released before it is destroyed; another object's is left alone.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void LoopbackDevice::makeCurrent() {
  alcMakeContextCurrent(context_);
}

void LoopbackDevice::render(long frames, std::vector<float>& out) {
  const std::size_t at = out.size();
  // 735 frames add 1470 floats. Growing may move the storage, so the write pointer is taken
  // afterwards.
  out.resize(at + 2 * static_cast<std::size_t>(frames));
  renderSamples()(device_, out.data() + at, static_cast<ALCsizei>(frames));
}

}  // namespace bench
