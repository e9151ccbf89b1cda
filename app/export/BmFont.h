#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Model;
struct BmFontDescription;

// The BMFont description of a sheet in the form a game's engine reads:
// BmFontDescription finds its values once, and each form's writer
// (BmFontText, BmFontXml, BmFontBinary, BmFontJson) says them as the
// strictest reader of that form wants them.
class BmFont {
 public:
  enum class Form { Text, Xml, Binary, Json };

  // The form's name on the command line and in the settings: "text", "xml",
  // "binary", "json".
  static QString name(Form form);
  // The form named `name`; false when there is none of that name.
  static bool fromName(const QString& name, Form* form);
  // The file extension of the form, without the dot: "fnt" for the text
  // and binary forms (as BMFont names both), "xml", "json".
  static QString extension(Form form);

  // The description in `form`.
  static QByteArray write(Form form, const BmFontDescription& description);

  // Why the sheet of `model` cannot be described in `form` with its page
  // file named `page` (relative to the description), or empty when it can:
  // no glyphs (SheetFont::noGlyphs), a page name with a control character
  // (which no form's readers take), in the text form a page name with a
  // double quote or an equals sign (parse-bmfont-ascii splits fields at
  // "=") or a page line of 256 bytes or more (raylib), in the binary form a
  // font size above its 16-bit field.
  static QString problem(const Model& model, const QString& page, Form form);

  // What readers of `form` will not get as the description holds it, one
  // sentence each, naming the form and the reader: characters beyond
  // U+FFFF, advances and kerning amounts that round to 0 pixels.
  static QStringList notes(const BmFontDescription& description, Form form);
};
