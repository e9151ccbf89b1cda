/*
 * Turns the player's integer handles into OpenAL calls on the context made current last, with one
 * device behind all players of the process. makeContextCurrent records in silent_ whether that
 * context is a silent one, and the source and sound methods test the flag before they act on
 * OpenAL objects. Samples pass from loadSoundData through formatFor, and through floatsToInt16
 * where OpenAL lacks the float format, into a buffer. That buffer is then played whole by
 * playSound, or streamed by queueSound, resumeSource and unqueueSound.
 */
#include "qel/audio/OpenALPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qel/audio/SoundSamples.h"
#include "qel/core/Stop.h"

namespace qel {

ALCdevice* OpenALPlayer::device = nullptr;
int OpenALPlayer::deviceUsers = 0;

namespace {

bool warnedNoDevice = false;

// OpenAL keeps the first error until it is read, so one read before acting
// keeps an older call's failure from being blamed on the next.
void clearError() {
  alGetError();
}

// Floats as 16-bit integers, for an OpenAL without float formats (or
// without them for this many channels). A file's samples lie wherever its
// chunks put them, not always on a float's alignment, so each is copied out.
std::vector<std::int16_t> floatsToInt16(const void* data, int count) {
  // count covers the samples of all channels together, so interleaved data keeps its order.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::int16_t& sample : samples) {
    float value;
    std::memcpy(&value, bytes, sizeof value);
    bytes += sizeof value;
    sample = SoundSamples::toInt16(value);
  }
  return samples;
}

}  // namespace

int OpenALPlayer::createContext() {
  // After a failed open the device stays null, so a later createContext tries again, though the
  // warning is given only once.
  if (device == nullptr) device = alcOpenDevice(nullptr);
  // Takes the lowest free index: with 1, 2 and 3 made and 2 destroyed, the next context is 2.
  int index = 1;
  while (contexts.contains(index)) ++index;
  if (device == nullptr) {
    if (!warnedNoDevice) warn("No audio device can be opened; playing without sound.\n");
    warnedNoDevice = true;
    contexts[index] = ContextInfo{nullptr, nullptr};
    return index;
  }
  // Only contexts on a real device are counted; destroyContext returns before the matching
  // decrement for a silent one.
  ++deviceUsers;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // alGetError speaks for the current context only (OpenAL Soft answers
  // AL_INVALID_OPERATION while there is none, as before the first context is
  // made current); the device's own error says whether this context, or the
  // device itself, failed.
  if (context == nullptr) {
    stop("OpenAL error in context initialization: 0x%x\n", alcGetError(device));
  }
  contexts[index] = ContextInfo{device, context};
  return index;
}

void OpenALPlayer::destroyContext(int index) {
  const auto found = contexts.find(index);
  if (found == contexts.end())
    stop("Attempt to destroy context that doesn't exist. index=%d\n", index);
  // A copy, because erase ends the life of the table's entry.
  const ContextInfo info = found->second;
  contexts.erase(found);
  if (info.context == nullptr) return;
  // A context must not be current when it is destroyed, and the device can close only after its
  // last context, hence this order. Whichever context was current is released here, even a
  // different one, so make one current again before using sources or sounds.
  alcSuspendContext(info.context);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(info.context);
  if (--deviceUsers == 0) {
    alcCloseDevice(info.device);
    device = nullptr;
  }
}

unsigned int OpenALPlayer::createSource() {
  // Silent handles count up from 1, in one sequence for sources and sounds, so they pass a
  // caller's test for a handle above 0.
  if (silent_) return ++silentHandles_;
  ALuint source = 0;
  alGenSources(1, &source);
  // Kept with its context, since a source name has meaning only there; destroySound walks this
  // set. A 0 left by a failed alGenSources is returned but not recorded.
  if (source != 0) sources_.emplace(alcGetCurrentContext(), source);
  return source;
}

void OpenALPlayer::destroySource(unsigned int source) {
  if (silent_) return;
  sources_.erase({alcGetCurrentContext(), source});
  alDeleteSources(1, &source);
}

unsigned int OpenALPlayer::createSound() {
  if (silent_) return ++silentHandles_;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  return buffer;
}

void OpenALPlayer::destroySound(unsigned int sound) {
  if (silent_) return;
  // OpenAL does not delete a buffer that a source still holds.
  ALCcontext* const current = alcGetCurrentContext();
  for (const auto& [context, source] : sources_) {
    // The same number may name another source in the current context, so those of other contexts
    // are passed over.
    if (context != current) continue;
    ALint held = 0;
    alGetSourcei(source, AL_BUFFER, &held);
    if (static_cast<unsigned int>(held) != sound) continue;
    // Stopped first, because OpenAL refuses to change the buffer of a playing or paused source.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
  }
  clearError();
  alDeleteBuffers(1, &sound);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    warn("OpenAL error = 0x%x freeing sound buffer %u\n", error, sound);
  }
}

void OpenALPlayer::makeContextCurrent(int index) {
  const auto found = contexts.find(index);
  if (found == contexts.end()) {
    stop("Attempt to make context current that doesn't exist. index=%d\n", index);
  }
  // A silent context has a null pointer, so the call below leaves no OpenAL context current; the
  // flag makes later calls return early instead of failing there.
  silent_ = found->second.context == nullptr;
  alcMakeContextCurrent(found->second.context);
}

bool OpenALPlayer::isSourcePlaying(unsigned int source) {
  if (silent_) return false;
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // A paused source counts as not playing, so ask isSourcePaused as well before taking it for
  // free.
  return state == AL_PLAYING;
}

void OpenALPlayer::stopSource(unsigned int source) {
  if (silent_) return;
  alSourceStop(source);
}

void OpenALPlayer::loadSoundData(unsigned int sound, int sampleRate, int sampleCount, int channels,
                                 int bytesPerSample, const void* data) {
  // Done before the silent test, so an unsupported channel count stops the process even without a
  // device.
  int format = formatFor(channels, bytesPerSample);
  if (silent_) return;
  std::vector<std::int16_t> narrowed;
  if (format == 0 && bytesPerSample == 4) {
    // From here data points into narrowed, which must live until alBufferData has copied it. Width
    // and format change along with it: 1,000 floats are loaded as 2,000 bytes, not 4,000.
    narrowed = floatsToInt16(data, sampleCount);
    data = narrowed.data();
    bytesPerSample = 2;
    format = formatFor(channels, bytesPerSample);
  }
  const auto byteCount = static_cast<ALsizei>(std::int64_t{sampleCount} * bytesPerSample);
  clearError();
  alBufferData(sound, format, data, byteCount, sampleRate);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    stop("OpenAL error = 0x%x loading %d samples of %d channels, %d bytes each, at %d Hz\n", error,
         sampleCount, channels, bytesPerSample, sampleRate);
  }
}

void OpenALPlayer::playSound(unsigned int sound, unsigned int source, bool loop, double gain) {
  if (silent_) return;
  // OpenAL takes a new buffer only on a source that is neither playing nor paused. Looping and
  // gain are set before the start, so the first samples are already heard at the right level.
  alSourcei(source, AL_BUFFER, static_cast<ALint>(sound));
  alSourcei(source, AL_LOOPING, loop ? 1 : 0);
  alSourcef(source, AL_GAIN, static_cast<float>(gain));
  alSourcePlay(source);
}

void OpenALPlayer::setSourceGain(unsigned int source, double gain) {
  if (silent_) return;
  alSourcef(source, AL_GAIN, static_cast<float>(gain));
}

void OpenALPlayer::setSourcePitch(unsigned int source, double pitch) {
  if (silent_) return;
  alSourcef(source, AL_PITCH, static_cast<float>(pitch));
}

void OpenALPlayer::setSourcePan(unsigned int source, double pan) {
  if (silent_) return;
  // Keeps 1 - pan * pan below from going negative under the square root.
  pan = std::clamp(pan, -1.0, 1.0);
  // At distance 1, where the default distance model leaves the level as it is.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // The point stays on the unit circle, with the front at negative z: a pan of 0.6 gives (0.6, 0,
  // -0.8).
  alSource3f(source, AL_POSITION, static_cast<float>(pan), 0,
             -static_cast<float>(std::sqrt(1 - pan * pan)));
  // Stereo channels keep their own directions, 30 degrees either side of
  // the front; panned, both turn towards the side, reaching it at 1.
  constexpr float kSide = std::numbers::pi_v<float> / 2, kFront = std::numbers::pi_v<float> / 6;
  const auto p = static_cast<float>(pan);
  // Positive angles lie to the left. In degrees, a pan of 0.5 puts the left channel at 30 - 0.5 *
  // 120 = -30 and the right at -30 - 0.5 * 60 = -60; a pan of 1 puts both at -90.
  const float angles[2] = {
      p < 0 ? kFront - p * (kSide - kFront) : kFront - p * (kSide + kFront),
      p < 0 ? -kFront - p * (kSide + kFront) : -kFront - p * (kSide - kFront)};
  if (alIsExtensionPresent("AL_EXT_STEREO_ANGLES")) alSourcefv(source, AL_STEREO_ANGLES, angles);
}

void OpenALPlayer::pauseSource(unsigned int source) {
  if (silent_) return;
  alSourcePause(source);
}

void OpenALPlayer::resumeSource(unsigned int source) {
  if (silent_) return;
  // Goes on from the pause, but on a source that is already playing it starts again from the
  // beginning.
  alSourcePlay(source);
}

bool OpenALPlayer::isSourcePaused(unsigned int source) {
  if (silent_) return false;
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PAUSED;
}

void OpenALPlayer::queueSound(unsigned int source, unsigned int sound) {
  if (silent_) return;
  ALuint buffer = sound;
  alSourceQueueBuffers(source, 1, &buffer);
}

unsigned int OpenALPlayer::unqueueSound(unsigned int source) {
  if (silent_) return 0;
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  // Asking OpenAL to unqueue a buffer that has not finished is an error, so the count is tested
  // first. Stopping a source marks its whole queue as finished, so repeated calls then empty it.
  if (processed <= 0) return 0;
  ALuint buffer = 0;
  alSourceUnqueueBuffers(source, 1, &buffer);
  return buffer;
}

long long OpenALPlayer::sourceFramesPlayed(unsigned int source) {
  if (silent_) return 0;
  ALint offset = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  // Counted from the first buffer still queued, so the value drops by a block's length when
  // unqueueSound takes that block off.
  return offset;
}

void OpenALPlayer::setMasterGain(double gain) {
  if (silent_) return;
  alListenerf(AL_GAIN, static_cast<float>(gain));
}

// Puts the enum's name together from channels and width: 2 channels of 2 bytes give
// AL_FORMAT_STEREO16, 6 of 1 byte AL_FORMAT_51CHN8.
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
      // Ends the process, so channelWord is not null when the name is built below.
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
