/*
 * Ties the BMFont forms together and judges how well a sheet fits each. fromName turns a given
 * name into a form; problem needs just the model and the page name, and returns the first reason
 * to refuse; notes goes through a finished description and collects losses that don't rule the
 * form out. write passes the description to the form's own writer without repeating the checks of
 * problem, so problem has to be asked first. No state is kept between calls.
 */
#include "export/BmFont.h"

#include <QObject>
#include <algorithm>
#include <cmath>

#include "export/BmFontBinary.h"
#include "export/BmFontDescription.h"
#include "export/BmFontJson.h"
#include "export/BmFontText.h"
#include "export/BmFontXml.h"
#include "export/SheetFont.h"
#include "sheet/Model.h"

namespace {

using D = BmFontDescription;

// Characters named in a note, before "and N more".
constexpr int kNamed = 5;

// Lists the characters for a sentence, cut off after kNamed: seven characters give five names and
// then "2 more". Each shows the glyph and its code point padded to at least four hex digits, so
// "A" gets U+0041 while U+1F600 keeps its five.
QString named(const QList<char32_t>& characters) {
  QStringList names;
  for (char32_t c : characters.first(std::min<qsizetype>(characters.size(), kNamed))) {
    names << QStringLiteral("\"%1\" (U+%2)")
                 .arg(QString::fromUcs4(&c, 1),
                      QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0'));
  }
  if (characters.size() > kNamed)
    names << QObject::tr("%1 more").arg(characters.size() - kNamed);
  return names.join(QStringLiteral(", "));
}

// The translated word for use inside messages. BmFont::name gives the fixed one that fromName
// matches, so the two must not be swapped.
QString formName(BmFont::Form form) {
  switch (form) {
    case BmFont::Form::Text:
      return QObject::tr("text");
    case BmFont::Form::Xml:
      return QObject::tr("XML");
    case BmFont::Form::Binary:
      return QObject::tr("binary");
    case BmFont::Form::Json:
      return QObject::tr("JSON");
  }
  // Reached just for a value outside the enum. The switch has no default, which lets a compiler
  // warn when a new form has no case.
  return QString();
}

// The forms pair up by what they can hold: text and XML carry a letter beside the id, binary and
// JSON the id alone, so each pair needs its own sentence.
QString beyondBmpNote(const QList<char32_t>& beyond, BmFont::Form form) {
  const QString which = named(beyond);
  switch (form) {
    case BmFont::Form::Text:
    case BmFont::Form::Xml:
      return QObject::tr(
                 "characters beyond U+FFFF, %1: the BMFont %2 form gives each its letter, which PixiJS "
                 "reads, but layout-bmfont-text (three-bmfont-text) looks glyphs up by UTF-16 "
                 "unit and drops them, and so do the readers that ignore the letter field")
          .arg(which, formName(form));
    case BmFont::Form::Binary:
    case BmFont::Form::Json:
      return QObject::tr(
                 "characters beyond U+FFFF, %1: the BMFont %2 form holds their ids, but "
                 "layout-bmfont-text (three-bmfont-text) looks glyphs up by UTF-16 unit and "
                 "drops them")
          .arg(which, formName(form));
  }
  return QString();
}

}  // namespace

QString BmFont::name(Form form) {
  switch (form) {
    case Form::Text:
      return QStringLiteral("text");
    case Form::Xml:
      return QStringLiteral("xml");
    case Form::Binary:
      return QStringLiteral("binary");
    case Form::Json:
      return QStringLiteral("json");
  }
  return QString();
}

// Compares with what name returns, so the two stay inverses of each other. The match is exact and
// case-sensitive, and *form is left untouched when nothing matches. A new form must be added to
// this list too, or its name is never found.
bool BmFont::fromName(const QString& name, Form* form) {
  for (Form f : {Form::Text, Form::Xml, Form::Binary, Form::Json}) {
    if (name == BmFont::name(f)) {
      *form = f;
      return true;
    }
  }
  return false;
}

QString BmFont::extension(Form form) {
  switch (form) {
    case Form::Xml:
      return QStringLiteral("xml");
    case Form::Json:
      return QStringLiteral("json");
    default:
      return QStringLiteral("fnt");
  }
}

QByteArray BmFont::write(Form form, const BmFontDescription& description) {
  switch (form) {
    case Form::Text:
      return BmFontText::write(description);
    case Form::Xml:
      return BmFontXml::write(description);
    case Form::Binary:
      return BmFontBinary::write(description);
    case Form::Json:
      return BmFontJson::write(description);
  }
  return QByteArray();
}

// The checks common to all forms come first, then those of one form; the first that fails decides
// the message, so a sheet with several problems reports them one at a time.
QString BmFont::problem(const Model& model, const QString& page, Form form) {
  if (QString none = SheetFont::noGlyphs(model); !none.isEmpty()) return none;
  const bool control = std::any_of(page.begin(), page.end(),
                                   [](QChar c) { return c.category() == QChar::Other_Control; });
  if (control) {
    return QObject::tr(
               "the PNG's name %1 holds a control character, which no BMFont reader takes")
        .arg(page);
  }
  if (form == Form::Text) {
    if (page.contains(QLatin1Char('"')) || page.contains(QLatin1Char('='))) {
      return QObject::tr(
                 "the PNG's name %1 holds a double quote or an equals sign, which the BMFont "
                 "text form cannot hold (nothing escapes a quote, and parse-bmfont-ascii splits "
                 "fields at \"=\"); choose another name or another form")
          .arg(page);
    }
    // The fixed part of the line is 18 bytes, newline included. The name is counted in UTF-8 bytes
    // and not in characters, as the limit is in bytes: "é" adds two.
    const qsizetype line = QByteArray("page id=0 file=\"\"\n").size() + page.toUtf8().size();
    if (line > BmFontText::kLongestLine) {
      return QObject::tr(
                 "the PNG's name %1 makes a page line of %2 bytes in the BMFont text form, "
                 "longer than raylib reads (%3); choose a shorter name or another form")
          .arg(page)
          .arg(line)
          .arg(BmFontText::kLongestLine);
    }
  }
  // The field is a signed 16-bit number: 32768 would be stored as 0x8000 and read back as -32768.
  if (form == Form::Binary && model.fontSize.value > 32767) {
    return QObject::tr("the font size %1 is larger than the BMFont binary form holds (32767)")
        .arg(model.fontSize.value);
  }
  return QString();
}

QStringList BmFont::notes(const BmFontDescription& d, Form form) {
  QStringList notes;
  QList<char32_t> beyond, noAdvance;
  for (const D::Char& c : d.chars) {
    if (c.id > 0xFFFF) beyond << c.id;
    // An advance that is exactly 0 loses nothing and is not noted. One of 0.4 rounds to 0 and is,
    // while 0.5 rounds to 1 and is not. JSON is exempt because it writes the fraction.
    if (form != Form::Json && c.xadvance != 0 && D::whole(c.xadvance) == 0) noAdvance << c.id;
  }
  if (!beyond.isEmpty()) notes << beyondBmpNote(beyond, form);
  if (!noAdvance.isEmpty()) {
    notes << QObject::tr(
                 "the advances of %1 round to 0 pixels in the BMFont %2 form, which every "
                 "reader takes in whole pixels: they draw on top of the next character")
                 .arg(named(noAdvance), formName(form));
  }
  if (form != Form::Json) {
    // The pairs dropped by rounding are the difference of the two counts: amounts of -0.3 and -1.6
    // become 0 and -2, so one pair is lost.
    const auto lost = static_cast<qsizetype>(d.kernings.size() - d.wholeKernings().size());
    if (lost > 0) {
      notes << QObject::tr(
                   "%n kerning pair(s) round to 0 pixels in the BMFont %1 form, which every "
                   "reader takes in whole pixels, and are left out",
                   nullptr, static_cast<int>(lost))
                   .arg(formName(form));
    }
  }
  return notes;
}
