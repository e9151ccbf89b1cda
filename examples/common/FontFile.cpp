/*
 * Loads a font's description first, because that names the sheet to decode.
 */
#include "common/FontFile.h"

#include "qel/image/Bitmap.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Font.h"

void loadFontFile(qel::Font& font, const std::string& description) {
  qel::MacFileSystemBank bank;
  bank.loadSerializableFile(&font, description.c_str());
  // Without a slash, npos + 1 wraps to 0 and folder stays empty.
  const std::string folder = description.substr(0, description.rfind('/') + 1);
  qel::Bitmap sheet;
  bank.initBitmapWithPath(&sheet, (folder + font.file.get()).c_str());
  font.initWithBitmap(sheet);
}
