#pragma once

#include <AL/alc.h>

#include <vector>

namespace bench {

// A stereo OpenAL Soft loopback device (ALC_SOFT_loopback) at 44.1 kHz with
// one context, made current on construction: what that context plays is
// mixed only when render asks, as interleaved floats, so a benchmark plays
// a minute of music in the time the mixer takes and chooses how long each
// of its frames lasts. Stops the process when OpenAL lacks the extension.
// Sources and buffers made while it is current belong to it; destroy them
// before the device.
class LoopbackDevice {
 public:
  LoopbackDevice();
  ~LoopbackDevice();
  LoopbackDevice(const LoopbackDevice&) = delete;
  LoopbackDevice& operator=(const LoopbackDevice&) = delete;

  void makeCurrent();
  // Mixes the next `frames` frames and appends them (two floats each) to
  // `out`.
  void render(long frames, std::vector<float>& out);

 private:
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};

}  // namespace bench
