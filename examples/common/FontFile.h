#pragma once

#include <string>

namespace qel {
class Font;
}

// Reads the engine font description at `description` (what `fontsheet
// --export --font` writes) into font and decodes its sheet, whose "file" is
// relative to the description's own folder, as a world's bank finds it.
// Needs a current GL context: the sheet becomes the font's texture.
void loadFontFile(qel::Font& font, const std::string& description);
