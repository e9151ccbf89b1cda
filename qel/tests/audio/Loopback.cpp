/*
 * Collects OpenAL's mix in memory so that tests can measure it. The constructor checks the
 * extension, opens the device, then creates the context and makes it current; a step that fails
 * records a test failure and leaves the later handles null, which render and the destructor check
 * for.
 */
#include "Loopback.h"

#include <AL/alext.h>
#include <gtest/gtest.h>

namespace qel::test {

namespace {

// A missing entry point comes back null and would be called at once, so callers run only after the
// constructor's extension check has passed.
template <typename Function>
Function extension(const char* name) {
  return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

}  // namespace

Loopback::Loopback(int channels) : channels_(channels) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    ADD_FAILURE() << "OpenAL has no ALC_SOFT_loopback extension";
    return;
  }
  device_ = extension<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT")(nullptr);
  if (device_ == nullptr) {
    ADD_FAILURE() << "OpenAL cannot open a loopback device";
    return;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kSampleRate,
                               0};
  context_ = alcCreateContext(device_, attributes);
  if (context_ == nullptr) {
    ADD_FAILURE() << "OpenAL cannot make a loopback context: 0x" << std::hex
                  << alcGetError(device_);
    return;
  }
  makeCurrent();
}

Loopback::~Loopback() {
  if (context_ != nullptr) {
    // Another context may be current by now, and that one must stay so. The context goes before
    // its device, which cannot close while it still has one.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_ != nullptr) alcCloseDevice(device_);
}

void Loopback::makeCurrent() {
  alcMakeContextCurrent(context_);
}

std::vector<float> Loopback::render(double seconds) {
  // Frames count instants, not floats: 0.25 seconds give 11025 frames, which is 22050 floats in
  // stereo.
  const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
  std::vector<float> samples(frames * channels_);
  if (device_ == nullptr || context_ == nullptr) return {};
  extension<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT")(device_, samples.data(),
                                                            static_cast<ALCsizei>(frames));
  return samples;
}

std::vector<float> Loopback::channel(const std::vector<float>& rendered, int index) const {
  std::vector<float> samples;
  for (std::size_t i = index; i < rendered.size(); i += channels_) samples.push_back(rendered[i]);
  return samples;
}

}  // namespace qel::test
