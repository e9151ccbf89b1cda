/*
 * Builds the text of a world file piece by piece and writes it beside the one small PNG that its
 * sprites name. Values vary by remainders of a running node number, not by chance, so equal
 * arguments give equal text. Sprites are numbered with the sheets first and the fonts after, and
 * the nodes name them by those numbers.
 */
#include "BigWorld.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "qel/image/Bitmap.h"
#include "support/PngFile.h"

namespace qel::bench {

namespace {

// At most nine significant digits, so 1 - 4 * 0.1 is written as 0.6.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

std::string bigWorldText(int layers, int sprites) {
  // 100 sprites make 10 fonts and 90 sheets. At least one of each keeps the remainders below from
  // dividing by zero.
  const int fonts = std::max(1, sprites / 10);
  const int sheets = std::max(1, sprites - fonts);
  std::string text = "{\n  \"type\" : \"World\",\n  \"name\" : \"big\",\n  \"sprites\" : [\n";
  for (int i = 0; i < sheets + fonts; ++i) {
    const bool font = i >= sheets;
    text += std::string("    { \"type\" : \"") + (font ? "Font" : "Sprite") + "\", \"name\" : \"" +
            (font ? "font" : "sheet") + std::to_string(i) +
            "\", \"file\" : \"sheet.png\", \"numberOfRows\" : 4, \"numberOfColumns\" : 4 }" +
            (i + 1 < sheets + fonts ? ",\n" : "\n");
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
      // Node 100 lands at 700 % 624 + 0.5 = 76.5 across; the 16 left out of the view's width is
      // one frame of the sheet.
      text += "        \"matrix\" : [ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, " +
              number(n * 7 % (kBigWorldView - 16) + 0.5) + ", " + number(n * 13 % (kBigWorldView - 16) + 0.25) +
              ", 0, 1 ],\n";
      text += "        \"color\" : [ 1, " + number(1 - n % 5 * 0.1) + ", " +
              number(1 - n % 3 * 0.2) + ", 1 ],\n";
      text += "        \"position\" : [ " + number(n % 3 * 0.5) + ", " + number(n % 2 * 0.25) +
              " ], \"k\" : " + number(0.5 + n % 4 * 0.125) + ", ";
      // Font numbers start after the sheets: with 90 sheets and 10 fonts, node 109 names font99.
      if (isText)
        text += "\"fontName\" : \"font" + std::to_string(sheets + n % fonts) + "\", \"s\" : \"" +
                std::to_string(n * 37) + "\" }";
      else
        text += "\"frame\" : " + std::to_string(n % 16) + ", \"spriteName\" : \"sheet" +
                std::to_string(n % sheets) + "\" }";
      text += i + 1 < kBigWorldPerLayer ? ",\n" : "\n";
    }
    text += layer + 1 < layers ? "    ] },\n" : "    ] }\n";
  }
  return text + "  ]\n}";
}

bool writeBigWorld(const std::filesystem::path& dir, int layers, int sprites) {
  std::ofstream world(dir / "world.txt");
  world << bigWorldText(layers, sprites);
  // Closing flushes the text, so a late write error shows in good() below.
  world.close();
  std::vector<unsigned char> pixels(64 * 64 * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 31);
  Bitmap sheet;
  sheet.initWithData(pixels.data(), 64, 64, 32);
  return world.good() && writePng((dir / "sheet.png").c_str(), sheet);
}

}  // namespace qel::bench
