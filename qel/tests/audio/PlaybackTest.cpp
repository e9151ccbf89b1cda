// Sounds loaded through the bank and played by OpenALPlayer, rendered by an
// OpenAL Soft loopback device and measured.
//
// OpenALPlayer opens the default (here the null) device for its contexts; the
// loopback context is made current after that, so the sources and buffers
// the player makes, and everything played on them, land on the loopback.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Loopback.h"
#include "Tone.h"
#include "helpers/WaveBytes.h"
#include "qel/audio/Context.h"
#include "qel/audio/OpenALPlayer.h"
#include "qel/audio/Sound.h"
#include "qel/audio/Source.h"
#include "qel/macbank/MacFileSystemBank.h"

namespace qel {
namespace {

// Length of the test tones unless a case gives its own.
constexpr double kSeconds = 0.5;

// Gives each test a directory, a bank that reads from it and a player with a current context. A
// test makes its Loopback after SetUp, which takes over as the current context, and must make its
// Sound and Source after that, or they would not belong to the loopback that is rendered.
class PlaybackTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(directory_);
    bank_.basePath = directory_;
    context_.makeCurrent();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // Writes the bytes as they are, replacing an earlier file of that name. A failed open is a fatal
  // failure that returns from this helper only.
  void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen((directory_ + name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  // Loads the file through the bank, plays it once on a loopback of its
  // channels and checks that it sounds like the test tone of that length:
  // each side at its pitch (0.5 Hz) and level (1 dB), then silence.
  void expectPlaysTheTone(const std::string& name, int channels, double seconds) {
    // Files of more than two channels are also rendered in stereo, so for four or six channels it
    // is the mix on the left and right that is measured.
    test::Loopback loopback(channels == 1 ? 1 : 2);
    expectPlaysTheTone(loopback, name, seconds);
  }
  // Takes a loopback that is already current, so that a test can first bring its context into some
  // state, such as a pending OpenAL error, and then load and play on it.
  void expectPlaysTheTone(test::Loopback& loopback, const std::string& name, double seconds) {
    Sound sound;
    Source source;
    bank_.loadSound(&sound, name.c_str());
    sound.source = &source;
    sound.play(1.0);
    // The extra quarter second carries the rendering past the end of the sound, so the source must
    // have stopped and the silence after it can be measured.
    const std::vector<float> played = loopback.render(seconds + 0.25);
    EXPECT_FALSE(source.isPlaying());
    const double pitches[] = {test::kLeftPitch, test::kRightPitch};
    for (int side = 0; side < loopback.channels(); ++side) {
      SCOPED_TRACE(side == 0 ? "left" : "right");
      const std::vector<float> all = loopback.channel(played, side);
      // This is the rate of the rendering, not of the file: an 8 kHz file is measured at 44100
      // too. For half a second of tone, the steady part below runs from sample 2205 to about
      // 19845.
      const auto rate = test::Loopback::kSampleRate;
      // The steady middle, clear of the edges of the sound.
      const std::vector<float> steady(all.begin() + rate / 20,
                                      all.begin() + static_cast<long>((seconds - 0.05) * rate));
      EXPECT_NEAR(test::toneFrequency(steady, rate), pitches[side], 0.5);
      // The root mean square of a sine is its amplitude divided by the square root of two, so a
      // tone at its own level gives 0 dB. The 1 dB allowed is a factor of about 1.12 either way.
      const double level =
          20 * std::log10(test::rootMeanSquare(steady) / (test::kToneAmplitude / std::sqrt(2.0)));
      EXPECT_NEAR(level, 0, 1) << "dB from the source's level";
      // Walks back over the quiet samples at the end to find where the sound stops. The 0.01
      // seconds allowed are 441 samples, far more than the few lost when the tone ends near a zero
      // crossing.
      std::size_t end = all.size();
      while (end > 0 && std::fabs(all[end - 1]) < 0.02) --end;
      EXPECT_NEAR(static_cast<double>(end) / rate, seconds, 0.01) << "seconds of sound";
    }
  }

  // Ends in a slash because file names are appended to it directly. The process id keeps test
  // programs running at the same time apart.
  std::string directory_ =
      (std::filesystem::temp_directory_path() / ("qel-playback-" + std::to_string(getpid()) + "/"))
          .string();
  MacFileSystemBank bank_;
  // Must be declared before context_, which is constructed with its address and is destroyed
  // before it.
  OpenALPlayer player_;
  Context context_{&player_};
};

// The layout of the format chunk: a body of 16 bytes, one of 18, or the extensible form.
enum class Format { canonical, bytes18, extensible };

// One WAV file to build. formatCode and bits are what the header claims, while subtype decides how
// the samples are really coded, so the three must agree: code 7 with 8 bits goes with
// SF_FORMAT_ULAW. The defaults let a row of the table stop after channels.
struct WaveCase {
  const char* what;
  Format format;
  int formatCode, bits;
  int subtype;  // libsndfile's name for how the samples are coded
  int sampleRate, channels;
  std::vector<test::WaveChunk> beforeFormat = {}, beforeData = {};
  double seconds = kSeconds;
  std::size_t trailingBytes = 0;  // after the samples, inside the data chunk
};

// Builds the file in the order a reader meets it: beforeFormat, the format chunk, beforeData, then
// the samples.
std::vector<unsigned char> waveFile(const WaveCase& c) {
  const std::vector<float> tone = test::testTone(c.sampleRate, c.channels, c.seconds);
  std::vector<test::WaveChunk> chunks = c.beforeFormat;
  chunks.push_back(c.format == Format::extensible
                       ? test::extensibleChunk(c.formatCode, c.channels, c.sampleRate, c.bits)
                       : test::formatChunk(c.formatCode, c.channels, c.sampleRate, c.bits,
                                           c.format == Format::bytes18 ? 18 : 16));
  chunks.insert(chunks.end(), c.beforeData.begin(), c.beforeData.end());
  chunks.push_back({"data", test::codedSamples(c.subtype, c.sampleRate, c.channels, tone)});
  // Appends zero bytes to the coded samples. With 2 trailing bytes, half a second of 16-bit stereo
  // at 44100 Hz grows from 88200 to 88202 bytes, which ends in half of a four-byte frame.
  chunks.back().body.resize(chunks.back().body.size() + c.trailingBytes);
  return test::riffWave(chunks);
}

// A chunk a reader has to skip by its size, since its body is only the letter x. An odd size, such
// as 5, also makes it step over the padding byte.
test::WaveChunk filler(const char* tag, std::size_t size) {
  return {tag, std::vector<unsigned char>(size, 'x')};
}

TEST_F(PlaybackTest, WavFilesFromCommonToolsSoundLikeTheirTone) {
  // In the six-channel float row, the samples start at byte 82: 12 for the RIFF header, 48 for the
  // extensible format chunk, 14 for the note chunk and 8 for the data chunk's header. As 82 is not
  // a multiple of 4, the floats cannot be read in place as aligned ones.
  const WaveCase cases[] = {
      {"canonical 8-bit mono at 8 kHz", Format::canonical, 1, 8, SF_FORMAT_PCM_U8, 8000, 1},
      {"canonical 16-bit stereo", Format::canonical, 1, 16, SF_FORMAT_PCM_16, 22050, 2},
      {"canonical 16-bit mono at 96 kHz", Format::canonical, 1, 16, SF_FORMAT_PCM_16, 96000, 1},
      {"canonical 32-bit float", Format::canonical, 3, 32, SF_FORMAT_FLOAT, 44100, 2},
      {"canonical 16-bit stereo, odd frame count",
       Format::canonical,
       1,
       16,
       SF_FORMAT_PCM_16,
       44100,
       2,
       {},
       {},
       kSeconds + 1.0 / 44100},
      {"canonical 16-bit stereo ending in half a frame",
       Format::canonical,
       1,
       16,
       SF_FORMAT_PCM_16,
       44100,
       2,
       {},
       {},
       kSeconds,
       2},
      {"canonical 24-bit", Format::canonical, 1, 24, SF_FORMAT_PCM_24, 48000, 2},
      {"canonical 32-bit integer", Format::canonical, 1, 32, SF_FORMAT_PCM_32, 44100, 1},
      {"canonical u-law", Format::canonical, 7, 8, SF_FORMAT_ULAW, 8000, 1},
      {"canonical a-law", Format::canonical, 6, 8, SF_FORMAT_ALAW, 8000, 2},
      {"LIST before the samples",
       Format::canonical,
       1,
       16,
       SF_FORMAT_PCM_16,
       44100,
       2,
       {},
       {{"LIST", {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 14,  0,   0,   0,   'L',
                  'a', 'v', 'f', '5', '9', '.', '2', '7', '.', '1', '0', '0', 0}}}},
      {"18-byte format chunk and fact",
       Format::bytes18,
       7,
       8,
       SF_FORMAT_ULAW,
       8000,
       1,
       {},
       {{"fact", {0x88, 0x0F, 0, 0}}}},
      {"JUNK before the format, bext before the samples",
       Format::canonical,
       1,
       16,
       SF_FORMAT_PCM_16,
       44100,
       2,
       {filler("JUNK", 28)},
       {filler("bext", 602)}},
      {"odd-sized chunk, padded",
       Format::canonical,
       1,
       8,
       SF_FORMAT_PCM_U8,
       11025,
       1,
       {},
       {filler("note", 5)},
       kSeconds + 1.0 / 11025},
      {"extensible 24-bit", Format::extensible, 1, 24, SF_FORMAT_PCM_24, 44100, 2},
      {"extensible 32-bit integer", Format::extensible, 1, 32, SF_FORMAT_PCM_32, 44100, 2},
      {"extensible float", Format::extensible, 3, 32, SF_FORMAT_FLOAT, 44100, 2},
      {"extensible four channels", Format::extensible, 1, 16, SF_FORMAT_PCM_16, 44100, 4},
      // OpenAL has no six-channel floats, so the engine converts them; the
      // chunk before leaves the samples off a float's alignment.
      {"extensible float, six channels, off a float's alignment",
       Format::extensible,
       3,
       32,
       SF_FORMAT_FLOAT,
       44100,
       6,
       {},
       {filler("note", 6)}},
      {"64-bit float", Format::bytes18, 3, 64, SF_FORMAT_DOUBLE, 44100, 2},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same file and is loaded into a new Sound, so no case depends on the
    // one before.
    writeFile("tone.wav", waveFile(c));
    expectPlaysTheTone("tone.wav", c.channels, c.seconds);
  }
}

TEST_F(PlaybackTest, DecodedFilesSoundLikeTheirTone) {
  struct Case {
    const char* name;
    int format, sampleRate, channels;
  };
  // Vorbis, Opus and MP3 are lossy, so these files are held to the pitch, level and length of the
  // tone and not to exact samples. Opus has no 44100 Hz rate, hence 48000.
  const Case cases[] = {
      {"tone.caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT, 44100, 2},
      {"tone.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 44100, 2},
      {"tone.w64", SF_FORMAT_W64 | SF_FORMAT_DOUBLE, 44100, 2},
      {"tone.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 22050, 1},
      {"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 96000, 2},
      {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2},
      {"tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 2},
      {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeSamples(directory_ + c.name, c.format, c.sampleRate, c.channels,
                       test::testTone(c.sampleRate, c.channels, kSeconds));
    expectPlaysTheTone(c.name, c.channels, kSeconds);
  }
}

TEST_F(PlaybackTest, AnEarlierFailedCallDoesNotStopTheNextLoad) {
  test::writeSamples(directory_ + "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2,
                     test::testTone(44100, 2, kSeconds));
  // Has to exist before the bad call: OpenAL keeps errors per context, so the error must be raised
  // on the context the load will use. It stays until alGetError reads it, and a load that took it
  // for its own would fail.
  test::Loopback loopback(2);
  alSourcei(12345, AL_LOOPING, 1);  // no such source: OpenAL keeps AL_INVALID_NAME
  expectPlaysTheTone(loopback, "tone.ogg", kSeconds);
}

TEST_F(PlaybackTest, ADestroyedSoundLetsGoOfItsBuffer) {
  test::writeSamples(directory_ + "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1,
                     test::testTone(44100, 1, kSeconds));
  test::Loopback loopback;
  Source source;
  // Held by pointer so that the sound can be destroyed while the source it plays on lives on.
  auto sound = std::make_unique<Sound>();
  bank_.loadSound(sound.get(), "tone.wav");
  sound->source = &source;
  sound->play(1.0);
  // Only 0.1 of the 0.5 seconds, so the source is still playing when its sound goes.
  loopback.render(0.1);
  // Copied now, since the handle cannot be read once the sound is gone.
  const auto buffer = static_cast<ALuint>(sound->handle);
  // OpenAL refuses to delete a buffer that is attached to a source, so the source has to let go of
  // it first. The checks below see both halves: the buffer no longer exists, and no error was left
  // behind.
  sound.reset();
  EXPECT_FALSE(alIsBuffer(buffer));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_FALSE(source.isPlaying());
  // Starts at a value OpenAL would not report, so the 0 below, meaning no buffer, must come from
  // the query.
  ALint held = -1;
  alGetSourcei(static_cast<ALuint>(source.handle), AL_BUFFER, &held);
  EXPECT_EQ(held, 0);
  EXPECT_EQ(test::rootMeanSquare(loopback.render(0.1)), 0);
}

TEST_F(PlaybackTest, PlaysOnceOrLoops) {
  test::writeTone(directory_ + "blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                  test::Loopback::kSampleRate, 1, 1000, 0.1);
  test::Loopback loopback;
  Sound sound;
  Source source;
  bank_.loadSound(&sound, "blip.wav");
  sound.source = &source;
  // Looping first: playing once afterwards must clear the looping flag.
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    sound.loop = loop;
    sound.play(1.0);
    // Goes past the end of the 0.1-second blip, so the next 0.1 seconds hold sound only if it came
    // round again.
    loopback.render(0.15);
    const std::vector<float> after = loopback.render(0.1);
    EXPECT_EQ(source.isPlaying(), loop);
    if (loop) {
      EXPECT_NEAR(test::toneFrequency(after, test::Loopback::kSampleRate), 1000, 1);
    } else {
      EXPECT_EQ(test::rootMeanSquare(after), 0);
    }
  }
}

TEST_F(PlaybackTest, ScalesByGain) {
  test::writeTone(directory_ + "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                  test::Loopback::kSampleRate, 1, 440, 1.0);
  test::Loopback loopback;
  Sound sound;
  Source source;
  bank_.loadSound(&sound, "tone.wav");
  sound.source = &source;
  // OpenAL ramps gain changes over the first few milliseconds of a mix.
  sound.play(1.0);
  // Renders past the ramp and drops it, so that only the settled level is measured.
  loopback.render(0.05);
  // At 440 Hz, 0.2 seconds hold 88 whole cycles, so the measured level does not depend on where in
  // a cycle the stretch begins.
  const double full = test::rootMeanSquare(loopback.render(0.2));
  // Plays again while the first playing has most of its second left, so the new gain must take
  // effect on a source already in use.
  sound.play(0.25);
  loopback.render(0.05);
  const double quarter = test::rootMeanSquare(loopback.render(0.2));
  // The ratio cancels the tone's own amplitude and leaves the gain alone.
  EXPECT_NEAR(quarter / full, 0.25, 0.01);
}

}  // namespace
}  // namespace qel
