#pragma once

#include <AL/alc.h>

#include <vector>

namespace qel::test {

// An OpenAL Soft loopback device with one context, made current on
// construction: whatever the current context plays is rendered on demand,
// without a clock, as float samples, mono or stereo (interleaved). A mono
// sound plays at its own level on a mono loopback; the channels of a stereo
// one land each on its own side of a stereo loopback, at their level. Fails
// the calling test when the extension or the device is missing.
class Loopback {
 public:
  static constexpr int kSampleRate = 44100;

  explicit Loopback(int channels = 1);
  ~Loopback();
  Loopback(const Loopback&) = delete;
  Loopback& operator=(const Loopback&) = delete;

  // Makes this loopback context current again (other contexts may have been
  // made current since).
  void makeCurrent();
  std::vector<float> render(double seconds);
  // One channel of what render gave.
  std::vector<float> channel(const std::vector<float>& rendered, int index) const;
  int channels() const { return channels_; }
  ALCdevice* device() const { return device_; }
  ALCcontext* context() const { return context_; }

 private:
  int channels_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};

}  // namespace qel::test
