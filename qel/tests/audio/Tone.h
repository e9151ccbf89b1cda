#pragma once

#include <string>
#include <vector>

namespace qel::test {

// Writes a sine tone of the given pitch with libsndfile; format is a
// libsndfile major|minor format (SF_FORMAT_WAV | SF_FORMAT_PCM_16 gives the
// canonical 44-byte WAV header). Fails the calling test on error.
void writeTone(const std::string& path, int format, int sampleRate, int channels, double frequency,
               double seconds);

// The pitch of a steady tone: upward zero crossings per second, measured
// between the first and the last one. 0 when there are fewer than two.
double toneFrequency(const std::vector<float>& samples, int sampleRate);

double rootMeanSquare(const std::vector<float>& samples);

}  // namespace qel::test
