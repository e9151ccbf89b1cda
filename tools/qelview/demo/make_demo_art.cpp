// Draws the demo world's sprite sheets and makes its sound at build time, so
// that no binary asset is committed:
//
//   make_demo_art DIR
//
// writes DIR/sprites/critter.png (four 32 x 32 frames of a walking critter),
// DIR/sprites/button.png (a 160 x 56 button, up and pressed) and
// DIR/sounds/chime.wav (0.4 s of a fading 660 Hz tone, 22050 Hz, 16-bit mono)
// and DIR/sounds/theme.wav (8 s of looping music below 330 Hz, the same
// format).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <vector>

#include "qel/image/Bitmap.h"
#include "support/PngFile.h"

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Pixels with y up from the bottom row, as a bitmap holds them.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height * 4) {}

  // Paints every pixel of the cell (left, bottom, w, h) whose centre, in
  // cell coordinates, is inside.
  void fill(int left, int bottom, int w, int h, const std::function<bool(double, double)>& inside,
            Rgba color) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (inside(x + 0.5, y + 0.5)) {
          std::uint8_t* p = &pixels_[((bottom + y) * width_ + left + x) * 4];
          p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = color.a;
        }
  }

  bool write(const std::filesystem::path& path) const {
    qel::Bitmap bitmap;
    bitmap.initWithData(pixels_.data(), width_, height_, 32);
    return qel::writePng(path.c_str(), bitmap);
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

auto disc(double cx, double cy, double r) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; };
}

auto box(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// A rectangle with corners rounded by r.
auto roundedBox(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
    const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
    return x >= x0 && x < x1 && y >= y0 && y < y1 && std::hypot(dx, dy) <= r;
  };
}

bool drawCritter(const std::filesystem::path& path) {
  constexpr int side = 32;
  const double stride[] = {-3, 0, 3, 0};
  Canvas canvas(4 * side, side);
  for (int f = 0; f < 4; ++f) {
    const int left = f * side;
    const double bob = f % 2 ? 1 : 0;
    canvas.fill(left, 0, side, side, box(10 + stride[f], 2, 14 + stride[f], 9), {90, 50, 20, 255});
    canvas.fill(left, 0, side, side, box(18 - stride[f], 2, 22 - stride[f], 9), {90, 50, 20, 255});
    canvas.fill(left, 0, side, side, disc(16, 15 + bob, 10), {240, 140, 40, 255});
    canvas.fill(left, 0, side, side, disc(12, 18 + bob, 3), {255, 255, 255, 255});
    canvas.fill(left, 0, side, side, disc(20, 18 + bob, 3), {255, 255, 255, 255});
    canvas.fill(left, 0, side, side, disc(12.5 + stride[f] / 3, 18 + bob, 1.5), {20, 20, 40, 255});
    canvas.fill(left, 0, side, side, disc(20.5 + stride[f] / 3, 18 + bob, 1.5), {20, 20, 40, 255});
    canvas.fill(left, 0, side, side, box(15, 25 + bob, 17, 29 + bob), {90, 50, 20, 255});
    canvas.fill(left, 0, side, side, disc(16, 29.5 + bob, 2), {250, 220, 60, 255});
  }
  return canvas.write(path);
}

bool drawButton(const std::filesystem::path& path) {
  constexpr int w = 160, h = 56;
  Canvas canvas(2 * w, h);
  // Up: raised, light edge on top; pressed: darker and sunk by two pixels.
  canvas.fill(0, 0, w, h, roundedBox(2, 2, w - 2, h - 2, 12), {20, 40, 90, 255});
  canvas.fill(0, 0, w, h, roundedBox(2, 6, w - 2, h - 2, 12), {120, 170, 250, 255});
  canvas.fill(0, 0, w, h, roundedBox(4, 8, w - 4, h - 6, 10), {60, 110, 220, 255});
  canvas.fill(w, 0, w, h, roundedBox(2, 2, w - 2, h - 4, 12), {20, 40, 90, 255});
  canvas.fill(w, 0, w, h, roundedBox(4, 4, w - 4, h - 8, 10), {35, 70, 160, 255});
  return canvas.write(path);
}

void put16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}

void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A canonical 44-byte-header WAV of 16-bit mono samples at 22050 Hz, from
// levels in [-1, 1].
constexpr int kRate = 22050;

bool writeWave(const std::filesystem::path& path, const std::vector<double>& levels) {
  const auto count = static_cast<std::uint32_t>(levels.size());
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + count * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, count * 2);
  for (const double level : levels)
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(level * 32767))));
  return out.good();
}

bool makeChime(const std::filesystem::path& path) {
  constexpr int count = kRate * 4 / 10;
  constexpr double pitch = 660;
  std::vector<double> levels(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A 5 ms rise against the click, then a fade to silence at the end.
    const double envelope = std::min(1.0, t / 0.005) * (1 - static_cast<double>(i) / count);
    levels[i] = 0.6 * envelope * std::sin(2 * std::numbers::pi * pitch * t);
  }
  return writeWave(path, levels);
}

// Eight seconds of music that loop without a seam: a soft A minor arpeggio
// over a low drone, every note well below the chime's pitch, so that a
// recording shows both apart.
bool makeTheme(const std::filesystem::path& path) {
  constexpr double seconds = 8, noteSeconds = 0.5;
  constexpr double notes[] = {220, 261.63, 329.63, 261.63};
  std::vector<double> levels(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const int note = static_cast<int>(t / noteSeconds);
    const double sinceNote = t - note * noteSeconds;
    const double envelope = std::min(1.0, sinceNote / 0.01) * std::exp(-4 * sinceNote);
    levels[i] = 0.25 * envelope * std::sin(2 * std::numbers::pi * notes[note % 4] * t) +
                0.08 * std::sin(2 * std::numbers::pi * 110 * t);
  }
  return writeWave(path, levels);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 1;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir / "sprites", error);
  std::filesystem::create_directories(dir / "sounds", error);
  if (!drawCritter(dir / "sprites/critter.png") || !drawButton(dir / "sprites/button.png") ||
      !makeChime(dir / "sounds/chime.wav") || !makeTheme(dir / "sounds/theme.wav")) {
    std::fprintf(stderr, "make_demo_art: could not write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
