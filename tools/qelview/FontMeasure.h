#pragma once

namespace qel {
class Font;
class World;
}  // namespace qel

// An editor sheet carries no widths: a font over one measures them from its
// own pixels, which its texture keeps from the upload. Call these once the
// sheets are loaded.

// Measures font's widths from its loaded sheet.
void measureFont(qel::Font& font);

// Measures every font of the world described without "widths" and without
// "lefts", so described metrics are kept.
void measureUndescribedFonts(qel::World& world);
