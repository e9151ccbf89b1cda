#pragma once

#include <string>
#include <vector>

namespace qel::test {

// The test tone: 440 Hz on the first channel and 660 Hz on the second, at
// half of full scale; further channels are silent. Channels interleaved.
constexpr double kLeftPitch = 440;
constexpr double kRightPitch = 660;
constexpr double kToneAmplitude = 0.5;
std::vector<float> testTone(int sampleRate, int channels, double seconds);

// Writes interleaved samples with libsndfile; format is a libsndfile
// major|minor format (SF_FORMAT_WAV | SF_FORMAT_PCM_16 gives the canonical
// 44-byte WAV header). Fails the calling test on error.
void writeSamples(const std::string& path, int format, int sampleRate, int channels,
                  const std::vector<float>& samples);

// The samples coded as libsndfile codes them in a headerless little-endian
// file of the given subtype (SF_FORMAT_PCM_24, SF_FORMAT_ULAW, ...).
std::vector<unsigned char> codedSamples(int subtype, int sampleRate, int channels,
                                        const std::vector<float>& samples);

// A sine tone of the given pitch on every channel.
void writeTone(const std::string& path, int format, int sampleRate, int channels, double frequency,
               double seconds);

// The pitch of a steady tone: upward zero crossings per second, measured
// between the first and the last one. 0 when there are fewer than two.
double toneFrequency(const std::vector<float>& samples, int sampleRate);

double rootMeanSquare(const std::vector<float>& samples);

}  // namespace qel::test
