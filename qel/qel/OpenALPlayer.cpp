/*
 * Carries out the player's operations with OpenAL calls, handing out contexts as small integers
 * and sources and sounds as OpenAL's own names. The device is static, so the contexts of all
 * players share it: the first one opens it and destroying the last one closes it. Calls on sources
 * and buffers act on the current context, so a context has to be created and made current before
 * them.
 */
#include "qel/OpenALPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "qel/Stop.h"

namespace qel {

ALCdevice* OpenALPlayer::device = nullptr;
int OpenALPlayer::deviceUsers = 0;

int OpenALPlayer::createContext() {
  if (device == nullptr) device = alcOpenDevice(nullptr);
  // Each context counted here needs its own destroyContext, or the device stays open.
  ++deviceUsers;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // alGetError speaks for the current context only (OpenAL Soft answers
  // AL_INVALID_OPERATION while there is none, as before the first context is
  // made current); the device's own error says whether this context, or the
  // device itself, failed.
  if (context == nullptr) {
    stop("OpenAL error in context initialization: 0x%x\n", alcGetError(device));
  }
  // Indices start at 1, so 0 can stand for no context, and the lowest free one is reused: with 1
  // and 3 taken, the next is 2.
  int index = 1;
  while (contexts.contains(index)) ++index;
  contexts[index] = ContextInfo{device, context};
  return index;
}

void OpenALPlayer::destroyContext(int index) {
  const auto found = contexts.find(index);
  if (found == contexts.end())
    stop("Attempt to destroy context that doesn't exist. index=%d\n", index);
  const ContextInfo info = found->second;
  alcSuspendContext(info.context);
  // OpenAL refuses to destroy a current context. This releases whichever context is current, even
  // a different one, so the caller has to make one current again before further sound calls.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(info.context);
  if (--deviceUsers == 0) {
    alcCloseDevice(info.device);
    device = nullptr;
  }
  contexts.erase(found);
}

unsigned int OpenALPlayer::createSource() {
  ALuint source = 0;
  alGenSources(1, &source);
  return source;
}

void OpenALPlayer::destroySource(unsigned int source) {
  alDeleteSources(1, &source);
}

unsigned int OpenALPlayer::createSound() {
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  return buffer;
}

void OpenALPlayer::destroySound(unsigned int sound) {
  alDeleteBuffers(1, &sound);
}

void OpenALPlayer::makeContextCurrent(int index) {
  const auto found = contexts.find(index);
  if (found == contexts.end()) {
    stop("Attempt to make context current that doesn't exist. index=%d\n", index);
  }
  alcMakeContextCurrent(found->second.context);
}

bool OpenALPlayer::isSourcePlaying(unsigned int source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenALPlayer::stopSource(unsigned int source) {
  alSourceStop(source);
}

void OpenALPlayer::loadSoundData(unsigned int sound, int sampleRate, int sampleCount, int channels,
                                 int bytesPerSample, const void* data) {
  // sampleCount already covers all channels, so channels is not multiplied in: one second of
  // 16-bit stereo at 44100 Hz is 88200 samples, 176400 bytes.
  const auto byteCount = static_cast<ALsizei>(std::int64_t{sampleCount} * bytesPerSample);
  alBufferData(sound, formatFor(channels, bytesPerSample), data, byteCount, sampleRate);
}

void OpenALPlayer::playSound(unsigned int sound, unsigned int source, bool loop, double gain) {
  // The source must not be playing or paused here, since OpenAL then rejects a new buffer.
  alSourcei(source, AL_BUFFER, static_cast<ALint>(sound));
  alSourcei(source, AL_LOOPING, loop ? 1 : 0);
  alSourcef(source, AL_GAIN, static_cast<float>(gain));
  alSourcePlay(source);
}

// Builds the format's name and asks OpenAL for its value at run time, so formats from extensions
// need no constants here: 2 channels of 2 bytes look up AL_FORMAT_STEREO16.
int formatFor(int channels, int bytesPerSample) {
  const char* channelWord = nullptr;
  switch (channels) {
    case 1:
      channelWord = "MONO";
      break;
    case 2:
      channelWord = "STEREO";
      break;
    case 4:
      channelWord = "QUAD";
      break;
    case 6:
      channelWord = "51CHN";
      break;
    case 7:
      channelWord = "61CHN";
      break;
    case 8:
      channelWord = "71CHN";
      break;
    default:
      stop("Error, wave number of channels %d not 1,2,4,6,7 or 8.\n", channels);
  }
  const char* width = "";
  switch (bytesPerSample) {
    case 4:
      warn(
          "Wave bytes per sample 32.  OpenAL supports 32-bit float only, attempting "
          "float.\n");
      width = "_FLOAT32";
      break;
    case 2:
      width = "16";
      break;
    case 1:
      width = "8";
      break;
  }
  const std::string name = std::string("AL_FORMAT_") + channelWord + width;
  return alGetEnumValue(name.c_str());
}

}  // namespace qel
