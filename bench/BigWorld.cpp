#include "BigWorld.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "qel/image/Bitmap.h"
#include "support/PngFile.h"

namespace qel::bench {

namespace {

constexpr int kSheets = 90;
constexpr int kFonts = 10;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

std::string bigWorldText(int layers) {
  std::string text = "{\n  \"type\" : \"World\",\n  \"name\" : \"big\",\n  \"sprites\" : [\n";
  for (int i = 0; i < kSheets + kFonts; ++i) {
    const bool font = i >= kSheets;
    text += std::string("    { \"type\" : \"") + (font ? "Font" : "Sprite") + "\", \"name\" : \"" +
            (font ? "font" : "sheet") + std::to_string(i) +
            "\", \"file\" : \"sheet.png\", \"numberOfRows\" : 4, \"numberOfColumns\" : 4 }" +
            (i + 1 < kSheets + kFonts ? ",\n" : "\n");
  }
  text += "  ],\n  \"children\" : [\n";
  int n = 0;
  for (int layer = 0; layer < layers; ++layer) {
    text += "    { \"type\" : \"Layer\", \"name\" : \"layer" + std::to_string(layer) +
            "\", \"children\" : [\n";
    for (int i = 0; i < kBigWorldPerLayer; ++i, ++n) {
      const bool isText = i % 10 == 9;
      text += std::string("      { \"type\" : \"") + (isText ? "Text" : "Actor") +
              "\", \"name\" : \"node" + std::to_string(n) + "\",\n";
      text += "        \"matrix\" : [ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, " +
              number(n * 7 % (kBigWorldView - 16) + 0.5) + ", " + number(n * 13 % (kBigWorldView - 16) + 0.25) +
              ", 0, 1 ],\n";
      text += "        \"color\" : [ 1, " + number(1 - n % 5 * 0.1) + ", " +
              number(1 - n % 3 * 0.2) + ", 1 ],\n";
      text += "        \"position\" : [ " + number(n % 3 * 0.5) + ", " + number(n % 2 * 0.25) +
              " ], \"k\" : " + number(0.5 + n % 4 * 0.125) + ", ";
      if (isText)
        text += "\"fontName\" : \"font" + std::to_string(kSheets + n % kFonts) + "\", \"s\" : \"" +
                std::to_string(n * 37) + "\" }";
      else
        text += "\"frame\" : " + std::to_string(n % 16) + ", \"spriteName\" : \"sheet" +
                std::to_string(n % kSheets) + "\" }";
      text += i + 1 < kBigWorldPerLayer ? ",\n" : "\n";
    }
    text += layer + 1 < layers ? "    ] },\n" : "    ] }\n";
  }
  return text + "  ]\n}";
}

bool writeBigWorld(const std::filesystem::path& dir) {
  std::ofstream world(dir / "world.txt");
  world << bigWorldText();
  world.close();
  std::vector<unsigned char> pixels(64 * 64 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 31);
  Bitmap sheet;
  sheet.initWithData(pixels.data(), 64, 64, 32);
  return world.good() && writePng((dir / "sheet.png").c_str(), sheet);
}

}  // namespace qel::bench
