#pragma once

#include <filesystem>
#include <string>

namespace qel::bench {

// The big world of the world benchmarks: 10,000 actors and texts in 100
// layers over 100 sprites (90 sheets and 10 fonts, all over one small PNG),
// spread over a view of kBigWorldView pixels square.
constexpr int kBigWorldLayers = 100;
constexpr int kBigWorldPerLayer = 100;  // 90 actors and 10 texts
constexpr int kBigWorldView = 640;

// The world file's text; its sprites name "sheet.png" beside it. Other
// numbers of layers give the same kind of text at other sizes (about 24 KB
// a layer), over the same 100 sprites unless sprites says otherwise (at
// least 2: nine tenths of them sheets, the rest fonts).
std::string bigWorldText(int layers = kBigWorldLayers, int sprites = 100);

// Writes world.txt (of bigWorldText(layers, sprites)) and its 64 x 64
// sheet.png (4 x 4 frames) into the folder dir, which must exist. False when
// a file could not be written whole.
bool writeBigWorld(const std::filesystem::path& dir, int layers = kBigWorldLayers,
                   int sprites = 100);

}  // namespace qel::bench
