#pragma once

#include <AL/alc.h>

#include <vector>

namespace qel::test {

// An OpenAL Soft loopback device with one context, made current on
// construction: whatever the current context plays is rendered on demand,
// without a clock, as mono float samples. Fails the calling test when the
// extension or the device is missing.
class Loopback {
 public:
  static constexpr int kSampleRate = 44100;

  Loopback();
  ~Loopback();
  Loopback(const Loopback&) = delete;
  Loopback& operator=(const Loopback&) = delete;

  // Makes this loopback context current again (other contexts may have been
  // made current since).
  void makeCurrent();
  std::vector<float> render(double seconds);

 private:
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};

}  // namespace qel::test
