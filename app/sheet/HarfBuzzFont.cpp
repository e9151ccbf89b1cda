#include "sheet/HarfBuzzFont.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* raw) {
  const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                        static_cast<char>(tag >> 8), static_cast<char>(tag), 0};
  const QByteArray table = static_cast<const QRawFont*>(raw)->fontTable(name);
  if (table.isEmpty()) return nullptr;
  return hb_blob_create(table.constData(), static_cast<unsigned>(table.size()),
                        HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
}

// The face of the OpenType file (TrueType or CFF outlines) that fontconfig
// lists for `family` and `style`; null when there is none.
hb_face_t* findOpenTypeFace(const QByteArray& family, const QByteArray& style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  hb_face_t* face = nullptr;
  for (int i = 0; fonts && i < fonts->nfont && !face; ++i) {
    FcChar8 *file = nullptr, *format = nullptr;
    int index = 0;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch)
      continue;
    FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
    const char* kind = reinterpret_cast<const char*>(format);
    if (std::strcmp(kind, "TrueType") != 0 && std::strcmp(kind, "CFF") != 0) continue;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file));
    if (!blob) continue;
    face = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);  // the face holds it
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return face;
}

// The OpenType faces found so far, by family and style. Each face found is
// kept for the life of the program: an editor exports the same typeface
// again and again, and mapping its file and finding it anew costs more than
// the rest of its layout.
class FoundFaces {
 public:
  ~FoundFaces() {
    for (const auto& entry : faces_) hb_face_destroy(entry.second);
  }

  // The face that stands in for `raw`, a reference of the caller's own.
  hb_face_t* face(const QRawFont& raw) {
    const std::lock_guard<std::mutex> lock(guard_);
    auto key = std::make_pair(raw.familyName().toUtf8(), raw.styleName().toUtf8());
    auto kept = faces_.find(key);
    if (kept == faces_.end()) {
      hb_face_t* found = findOpenTypeFace(key.first, key.second);
      if (!found) return nullptr;
      hb_face_make_immutable(found);
      kept = faces_.emplace(std::move(key), found).first;
    }
    return hb_face_reference(kept->second);
  }

 private:
  std::mutex guard_;
  std::map<std::pair<QByteArray, QByteArray>, hb_face_t*> faces_;
};

hb_face_t* openTypeFace(const QRawFont& raw) {
  static FoundFaces found;
  return found.face(raw);
}

}  // namespace

HarfBuzzFont::HarfBuzzFont(const QRawFont& raw) : raw_(raw) {
  if (!raw_.isValid()) return;
  hb_face_t* face = raw_.fontTable("head").isEmpty()
                        ? openTypeFace(raw_)
                        : hb_face_create_for_tables(referenceTable, &raw_, nullptr);
  if (!face) return;
  font_ = hb_font_create(face);
  hb_face_destroy(face);  // the font holds it
  const int scale = static_cast<int>(std::lround(raw_.pixelSize() * kUnitsPerPixel));
  hb_font_set_scale(font_, scale, scale);
}

HarfBuzzFont::~HarfBuzzFont() {
  if (font_) hb_font_destroy(font_);
}
