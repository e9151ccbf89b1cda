#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "export/BmFont.h"

class Model;

// Writes the undecorated sheet of a model as a PNG file of imageWidth x
// imageHeight pixels, drawn and encoded band by band: a sheet of any size
// takes one band's memory, and the caller can show progress and cancel.
// Beside it, on request, the descriptions a game needs: the engine font
// (the text of a qel::Font over the PNG, see SheetFont) and the BMFont
// description in one of its forms (see BmFont), both taken from the typeface's layout rather than the PNG's
// pixels, and made on another thread while the PNG is drawn. Qt's fonts
// and painting on images serve any thread; the model must not change until
// write returns.
class SheetExport {
 public:
  // Called after each band (and once before the first) with the rows
  // written so far and the total; returning false cancels the export.
  using Progress = std::function<bool(int done, int total)>;

  // The files of one export: the PNG, and each description whose path is
  // not empty. The descriptions name the PNG relative to their own
  // directory, and the engine font is named after its file (its complete
  // base name), the name a world's texts give as their "fontName".
  struct Files {
    QString png;
    QString font;
    QString fnt;
    // The form of the BMFont description.
    BmFont::Form fntForm = BmFont::Form::Text;
    // The PNG's glyphs drawn white at the text colour's opacity, for a
    // game to tint; the other colours as the sheet has them.
    bool whiteGlyphs = false;

    // The PNG at `png` with the descriptions asked for beside it: the same
    // name with the extensions ".font" and the form's (BmFont::extension).
    static Files beside(const QString& png, bool font, bool fnt,
                        BmFont::Form fntForm = BmFont::Form::Text);
    // The paths to write, the PNG first.
    QStringList paths() const;
  };

  // The PNG alone.
  static bool write(const Model& model, const QString& path, QString* error,
                    const Progress& progress = nullptr);

  // All the files or none: replaces the targets only once every file is
  // written. Returns false, leaving every old file whole and no new one,
  // when the export fails (`error` says why) or is cancelled (`error` is
  // then empty). A description asked for of a sheet that cannot have one
  // (see SheetFont::noGlyphs, BmFont::problem), or two files of the same
  // name, or a look that GlyphEffects::problem refuses, fail before
  // anything is written. When `fntNotes` is given, it receives what readers
  // of the BMFont form will not get (BmFont::notes).
  static bool write(const Model& model, const Files& files, QString* error,
                    const Progress& progress = nullptr, QStringList* fntNotes = nullptr);

  // What the descriptions of `model` leave out or cannot show as asked, one
  // sentence each: characters past the end of the grid (not on the sheet)
  // and characters the font lacks (the sheet shows another font's glyph,
  // or none).
  static QStringList notes(const Model& model);
};
