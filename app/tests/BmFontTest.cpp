/*
 * Tests the BMFont export from end to end: sheets are written to disk, read back by external
 * Node.js readers and compared with BmFontDescription, with HarfBuzz's layout and with the
 * engine's own font file. The helpers work as a chain: exportForm writes a description, readWith
 * turns it into JSON, expected builds the object it must equal, and firstDifference explains a
 * mismatch. harfBuzzSteps and readerSteps lay out the same line from the two sides. Later tests
 * cover refusals, notes, white glyphs, the command line and the export settings kept in a
 * document. Tests that write files do so in a QTemporaryDir of their own.
 */
#include "BmFontTest.h"

#include <hb.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>

#include "FakeDialogs.h"
#include "Window.h"
#include "export/BmFont.h"
#include "export/BmFontDescription.h"
#include "sheet/HarfBuzzFont.h"
#include "export/SheetExport.h"
#include "export/SheetFont.h"
#include "sheet/Model.h"
#include "sheet/ModelFile.h"
#include "sheet/SheetPainter.h"
#include "qel/macbank/MacFileSystemBank.h"
#include "qel/sprites/Font.h"

// Test data columns carry their values as meta types, so QTest::addColumn and QFETCH can hold a
// Model or a Form. The macro belongs outside any namespace and ahead of the first such use.
Q_DECLARE_METATYPE(Model)
Q_DECLARE_METATYPE(BmFont::Form)

namespace {

using Form = BmFont::Form;
// charactersBeyondU_FFFFKeepTheirIds opens the text and XML files after its loop over this array,
// so both forms have to stay in it.
const Form kForms[] = {Form::Text, Form::Xml, Form::Binary, Form::Json};

// The form's own npm reader; load-bmfont reads them all.
QString readerOf(Form form) {
  // Without a default label, a compiler that checks enum switches can point out a form that was
  // added without a reader.
  switch (form) {
    case Form::Text:
      return QStringLiteral("ascii");
    case Form::Xml:
      return QStringLiteral("xml");
    case Form::Binary:
      return QStringLiteral("binary");
    case Form::Json:
      return QStringLiteral("load");
  }
  return QString();
}

// What the npm reader `reader` (ascii, xml, binary or load) gives for
// `file`, or an empty object with `error` saying why.
QJsonObject readWith(const QString& reader, const QString& file, QString* error) {
  // The FONTSHEET_ names must expand to string literals when the tests are built, since
  // QStringLiteral accepts nothing else.
  const QString node = QStringLiteral(FONTSHEET_NODE);
  const QString modules = QStringLiteral(FONTSHEET_BMFONT_MODULES);
  // Checked before anything is started, so a machine without the readers gets a message saying
  // what to install rather than a bare process error.
  if (node.isEmpty() || !QFileInfo::exists(modules)) {
    *error = QStringLiteral(
        "the npm BMFont readers are not installed (node: \"%1\", %2): install nodejs and npm "
        "(scripts/setup test) and build again")
                 .arg(node, modules);
    return {};
  }
  QProcess process;
  // setProcessEnvironment replaces the whole environment, so the system's is copied first and only
  // NODE_PATH, where node looks for modules, is set on top.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("NODE_PATH"), modules);
  process.setProcessEnvironment(environment);
  process.start(node, {QStringLiteral(FONTSHEET_BMFONT_READER), reader, file});
  // waitForFinished is false both when node cannot start and when it runs for more than 30
  // seconds. The exit code means something only once the process has ended, hence the order of the
  // two conditions.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    *error = QStringLiteral("%1 %2: %3 %4")
                 .arg(reader, file, process.errorString(),
                      QString::fromUtf8(process.readAllStandardError()));
    return {};
  }
  // Success leaves `error` as it was, so callers pass in an empty string and test it afterwards.
  // Output that is no JSON object gives an empty object without an error, and the comparisons in
  // the callers fail on it.
  return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// The object every reader should give for `d`: the npm readers' shape,
// advances and amounts exact or whole as the form holds them.
QJsonObject expected(const BmFontDescription& d, bool exact) {
  // Numbers are compared as JSON doubles, which hold any code point exactly. Only advances and
  // kerning depend on `exact`: an advance of 16.42 is expected as 16.42 from JSON, but as 16 from
  // the forms that hold whole pixels.
  QJsonArray chars, kernings;
  for (const BmFontDescription::Char& c : d.chars) {
    chars.append(QJsonObject{{"id", double(c.id)},
                             {"x", c.x},
                             {"y", c.y},
                             {"width", c.width},
                             {"height", c.height},
                             {"xoffset", c.xoffset},
                             {"yoffset", c.yoffset},
                             {"xadvance", exact ? c.xadvance : BmFontDescription::whole(c.xadvance)},
                             {"page", 0},
                             {"chnl", 15}});
  }
  // The two lists may differ in length as well as in amounts, so the whole-pixel one is taken from
  // the description rather than rounded here.
  for (const BmFontDescription::Kerning& k : exact ? d.kernings : d.wholeKernings()) {
    kernings.append(
        QJsonObject{{"first", double(k.first)}, {"second", double(k.second)}, {"amount", k.amount}});
  }
  const QJsonObject info{{"face", QString::fromUtf8(d.info.face)},
                         {"size", d.info.size},
                         {"bold", int(d.info.bold)},
                         {"italic", int(d.info.italic)},
                         {"charset", ""},
                         {"unicode", 1},
                         {"stretchH", 100},
                         {"smooth", int(d.info.smooth)},
                         {"aa", int(d.info.smooth)},
                         {"padding", QJsonArray{0, 0, 0, 0}},
                         {"spacing", QJsonArray{0, 0}},
                         {"outline", d.info.outline}};
  const QJsonObject common{{"lineHeight", d.common.lineHeight},
                           {"base", d.common.base},
                           {"scaleW", d.common.scaleW},
                           {"scaleH", d.common.scaleH},
                           {"pages", 1},
                           {"packed", 0},
                           {"alphaChnl", 0},
                           {"redChnl", 4},
                           {"greenChnl", 4},
                           {"blueChnl", 4}};
  // QJsonObject compares by key, so the order of the parts does not matter, but a reader that
  // gives an extra key or leaves one out fails the comparison.
  return {{"pages", QJsonArray{QString::fromUtf8(d.page)}},
          {"chars", chars},
          {"info", info},
          {"common", common},
          {"kernings", kernings}};
}

// The first key of `a` and `b` whose values differ, with both, for a
// failure message.
QString firstDifference(const QJsonObject& a, const QJsonObject& b) {
  // The short parts come before the characters and kernings, so a difference in the header is
  // named first, not hidden behind its effects on the long lists.
  for (const char* part : {"pages", "info", "common", "chars", "kernings"}) {
    if (a[part] == b[part]) continue;
    if (a[part].isArray() && b[part].isArray()) {
      const QJsonArray x = a[part].toArray(), y = b[part].toArray();
      // Only the length that both arrays share can be compared entry by entry.
      for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) {
        if (x[i] != y[i]) {
          return QStringLiteral("%1[%2]: %3 / %4")
              .arg(part)
              .arg(i)
              .arg(QString::fromUtf8(QJsonDocument(x[i].toObject()).toJson(QJsonDocument::Compact)),
                   QString::fromUtf8(QJsonDocument(y[i].toObject()).toJson(QJsonDocument::Compact)));
        }
      }
      // All shared entries were equal, so the arrays differ in length alone, and the two counts
      // say it all, as in "chars: 95 / 94 entries".
      return QStringLiteral("%1: %2 / %3 entries").arg(part).arg(x.size()).arg(y.size());
    }
    return QStringLiteral("%1: %2 / %3")
        .arg(part,
             QString::fromUtf8(QJsonDocument(a[part].toObject()).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(QJsonDocument(b[part].toObject()).toJson(QJsonDocument::Compact)));
  }
  // Reached when the five parts agree; keys outside them are not looked at.
  return QString();
}

// Only the font's name and size are set; the rest keeps Model's defaults, including the text,
// which a test replaces when it needs certain characters.
Model dejaVu24() {
  Model model;
  model.fontName = std::string("DejaVu Sans");
  model.fontSize = 24;
  return model;
}

Model cyrillic() {
  Model model = dejaVu24();
  QString text;
  // The range holds 64 letters. Ё and ё lie outside it and are added below with the space and four
  // punctuation marks, which makes 71 characters for the 12 x 6 = 72 cells.
  for (char32_t c = 0x410; c <= 0x44F; ++c) text += QString::fromUcs4(&c, 1);
  text += QString::fromUtf8("\xd0\x81\xd1\x91 .,!?");  // Ё ё and punctuation
  model.text = text.toStdString();
  model.imageWidth = 512;
  model.imageHeight = 256;
  model.numberOfColumns = 12;
  model.numberOfRows = 6;
  model.startX = 4;
  model.startY = 4;
  // The divisions are in floating point: both give cells of about 42.67 pixels, where whole
  // numbers would give 42 and leave 8 pixels of the width unused.
  model.deltaX = 512.0 / 12;
  model.deltaY = 256.0 / 6;
  return model;
}

// Exports the sheet of `model` with its BMFont description in `form`, as
// DIR/FORM/sheet.png and its description; the description's path.
QString exportForm(const Model& model, const QTemporaryDir& dir, Form form, QString* error) {
  // A folder for each form keeps the exports apart: all of them name their image sheet.png, so in
  // one folder each would overwrite the last.
  const QString folder = dir.filePath(BmFont::name(form));
  QDir().mkpath(folder);
  const SheetExport::Files files =
      SheetExport::Files::beside(folder + QStringLiteral("/sheet.png"), false, true, form);
  // The empty string is the sign of failure that callers test; `error` then holds the reason.
  return SheetExport::write(model, files, error) ? files.fnt : QString();
}

// HarfBuzz's advance for each step of `text`: from each character's pen to
// the next's, kerning included.
std::vector<double> harfBuzzSteps(const Model& model, const std::u32string& text) {
  const HarfBuzzFont font(SheetPainter::face(model));
  std::vector<double> steps;
  // No steps are returned without a font, which the caller notices because it expects one fewer
  // than the characters of the line.
  if (!font.font()) return steps;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                      static_cast<int>(text.size()), 0, -1);
  // Shaping needs a direction and a script; both are worked out here from the text already in the
  // buffer, so the text must be added first.
  hb_buffer_guess_segment_properties(buffer);
  // No features are passed, so HarfBuzz applies its defaults, horizontal kerning among them. They
  // may also merge characters into one glyph, which is why the caller checks the number of steps.
  hb_shape(font.font(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // The last glyph has no next pen, so n glyphs give n - 1 steps. Writing i + 1 < count instead of
  // i < count - 1 keeps an empty buffer from wrapping the unsigned count.
  for (unsigned i = 0; i + 1 < count; ++i)
    steps.push_back(double(positions[i].x_advance) / HarfBuzzFont::kUnitsPerPixel);
  // The positions belong to the buffer, so it can go only after they have been copied into
  // `steps`.
  hb_buffer_destroy(buffer);
  return steps;
}

// The same steps as a reader lays them out from what it read.
std::vector<double> readerSteps(const QJsonObject& font, const std::u32string& text) {
  // The keys are doubles because that is how JSON gives the ids. Code points are exact in a
  // double, so looking them up by equality works.
  std::map<double, double> advance;
  std::map<std::pair<double, double>, double> kerning;
  for (const QJsonValue c : font["chars"].toArray())
    advance[c["id"].toDouble()] = c["xadvance"].toDouble();
  for (const QJsonValue k : font["kernings"].toArray())
    kerning[{k["first"].toDouble(), k["second"].toDouble()}] = k["amount"].toDouble();
  std::vector<double> steps;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto pair = kerning.find({double(text[i]), double(text[i + 1])});
    // An advance of 16 with a kerning of -2 for the pair gives a step of 14. A character missing
    // from the description counts as 0 wide, which shows up as a step far from HarfBuzz's.
    steps.push_back(advance[double(text[i])] + (pair == kerning.end() ? 0 : pair->second));
  }
  return steps;
}

}  // namespace

void BmFontTest::everyFormReadsAlikeInTheNpmReaders_data() {
  QTest::addColumn<Model>("model");
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("kerned");  // DejaVu Sans kerns no Cyrillic pair by half a pixel
  // Pairs such as AV, To and Wa are commonly kerned, so the line tests kerning along with the
  // advances.
  QTest::newRow("default sheet") << Model() << QStringLiteral("AVATAR To Wave, yo!") << true;
  QTest::newRow("24-pixel DejaVu Sans sheet")
      << dejaVu24() << QStringLiteral("AVATAR To Wave, yo!") << true;
  // A line must use only characters of its sheet, or readerSteps finds no advance for them; this
  // one draws on the letters, space, comma and exclamation mark of cyrillic().
  QTest::newRow("Cyrillic sheet") << cyrillic()
                                  << QString::fromUtf8("\xd0\x93\xd0\xb4\xd0\xb5 \xd0\xa2\xd1\x83, "
                                                       "\xd0\xa3\xd0\x90\xd0\x94\xd0\x90\xd0\xa7!")
                                  << false;
}

// Each form, read by its own npm reader and by load-bmfont, gives exactly
// the values of the one description (the JSON form the exact advances,
// the others whole pixels), and laid out from them, a line steps as
// HarfBuzz steps it: to the 512th of a pixel from JSON, within each
// step's rounding from the others.
void BmFontTest::everyFormReadsAlikeInTheNpmReaders() {
  QFETCH(Model, model);
  QFETCH(QString, line);
  QFETCH(bool, kerned);
  const BmFontDescription description =
      BmFontDescription::of(model, SheetFont(model), QStringLiteral("sheet.png"));
  // Keeps the rows honest: a sheet marked as kerned must have more than 100 whole-pixel pairs, so
  // that comparing kernings proves something, and the Cyrillic one must not.
  QCOMPARE(description.wholeKernings().size() > 100, kerned);
  const QList<uint> ucs4 = line.toUcs4();
  const std::u32string text(ucs4.begin(), ucs4.end());
  const std::vector<double> harfBuzz = harfBuzzSteps(model, text);
  // One step between neighbours means that HarfBuzz kept one glyph per character; otherwise step i
  // would stand for different places in the two layouts.
  QCOMPARE(harfBuzz.size(), text.size() - 1);
  QTemporaryDir dir;
  for (const Form form : kForms) {
    QString error;
    const QString file = exportForm(model, dir, form, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    const QJsonObject want = expected(description, form == Form::Json);
    // The JSON form has no reader of its own, so it goes through load-bmfont both times.
    for (const QString& reader : {readerOf(form), QStringLiteral("load")}) {
      const QJsonObject read = readWith(reader, file, &error);
      QVERIFY2(error.isEmpty(), qPrintable(error));
      const QString where = BmFont::name(form) + QStringLiteral(" by ") + reader + QStringLiteral(": ");
      QVERIFY2(read == want, qPrintable(where + firstDifference(read, want)));
      const std::vector<double> steps = readerSteps(read, text);
      for (std::size_t i = 0; i < steps.size(); ++i) {
        // In the integer forms the advance and the kerning are rounded separately, each by up to
        // half a pixel, so a step may be off by 1. For example, 16.4 - 1.6 = 14.8 is read as 16 -
        // 2 = 14.
        const double slack = form == Form::Json ? 1.0 / HarfBuzzFont::kUnitsPerPixel : 1.0;
        QVERIFY2(std::abs(steps[i] - harfBuzz[i]) <= slack,
                 qPrintable(where + QStringLiteral("step %1: %2 px, HarfBuzz %3 px")
                                        .arg(i)
                                        .arg(steps[i])
                                        .arg(harfBuzz[i])));
      }
    }
  }
}

// An emoji keeps its id in every form and gets a letter in the text and
// XML forms for PixiJS; the space, the double quote and the equals sign
// get letters that no reader misreads, and the export names the readers
// that still drop the emoji.
void BmFontTest::charactersBeyondU_FFFFKeepTheirIds() {
  Model model = dejaVu24();
  // The literal is split before the B because a hex escape takes in all hex digits that follow:
  // \xa0B would be read as one number.
  model.text = QString::fromUtf8("A \"=\xf0\x9f\x98\x80'\xc2\xa0" "B").toStdString();
  // In the order of the text, which the comparison below checks too. The emoji's four UTF-8 bytes
  // are one code point and so one id.
  const QList<double> ids{'A', ' ', '"', '=', 0x1F600, '\'', 0xA0, 'B'};
  QTemporaryDir dir;
  for (const Form form : kForms) {
    QString error;
    const QString file = exportForm(model, dir, form, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    const QJsonObject read = readWith(readerOf(form), file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QList<double> got;
    for (const QJsonValue c : read["chars"].toArray()) {
      got << c["id"].toDouble();
      QVERIFY2(c["xadvance"].toDouble() > 0, qPrintable(BmFont::name(form)));
    }
    QCOMPARE(got, ids);
    const QString notes =
        BmFont::notes(BmFontDescription::of(model, SheetFont(model), "sheet.png"), form)
            .join(QLatin1Char('\n'));
    // The note has to name the character, a reader that drops it and the form. XML and JSON are
    // written in capitals there, unlike the folder names that BmFont::name gives.
    QVERIFY2(notes.contains(QStringLiteral("U+1F600")) &&
                 notes.contains(QStringLiteral("layout-bmfont-text")) &&
                 notes.contains(QStringLiteral("BMFont %1 form")
                                    .arg(form == Form::Xml    ? QStringLiteral("XML")
                                         : form == Form::Json ? QStringLiteral("JSON")
                                                              : BmFont::name(form))),
             qPrintable(notes));
  }
  const QByteArray text = readBytes(dir.filePath("text/sheet.fnt"));
  // The line feed in each sample requires the letter to be the last attribute of its row. A double
  // quote is enclosed in single quotes and an apostrophe in double quotes, so neither ends its own
  // value early.
  for (const char* letter : {" letter=\"A\"\n", " letter=\"space\"\n", " letter='\"'\n",
                             " letter='='\n", " letter=\"\xf0\x9f\x98\x80\"\n", " letter=\"'\"\n"})
    QVERIFY2(text.contains(letter), letter);
  QVERIFY2(text.contains("id=160 x="), "no-break space described");
  QVERIFY2(!text.contains("letter=\"\xc2\xa0\""), "a no-break space letter breaks \\S readers");
  QVERIFY(readBytes(dir.filePath("xml/sheet.xml")).contains("letter=\"\xf0\x9f\x98\x80\""));
  // Rows stay within 255 bytes, the same limit for which formsRefuseWhatTheyCannotHold expects a
  // long page name to be refused.
  for (const QByteArray& row : text.split('\n')) QVERIFY(row.size() < 256);
}

void BmFontTest::wholePixelsAgreeInEveryDescription_data() {
  QTest::addColumn<bool>("wholePixels");
  QTest::addColumn<bool>("antialias");
  QTest::addColumn<bool>("whole");
  // clang-format off
  QTest::newRow("exact advances")        << false << true  << false;
  QTest::newRow("whole pixels asked for") << true  << true  << true;
  // Whole pixels are not asked for here, yet they are expected: turning anti-aliasing off is
  // enough to bring them about.
  QTest::newRow("without anti-aliasing")  << false << false << true;
  // clang-format on
}

// With whole pixels, the engine font states the very advances and kerning
// that every BMFont reader gets, JSON included; without, the JSON form and
// the engine font keep the exact ones.
void BmFontTest::wholePixelsAgreeInEveryDescription() {
  QFETCH(bool, wholePixels);
  QFETCH(bool, antialias);
  QFETCH(bool, whole);
  Model model = dejaVu24();
  model.wholePixels = wholePixels;
  model.antialias = antialias;
  QCOMPARE(SheetFont::wholePixels(model), whole);
  QTemporaryDir dir;
  // One export writes both the engine font and the JSON form, so the two describe the same sheet.
  const SheetExport::Files files =
      SheetExport::Files::beside(dir.filePath("sheet.png"), true, true, Form::Json);
  QString error;
  QVERIFY2(SheetExport::write(model, files, &error), qPrintable(error));
  qel::Font engine;
  qel::MacFileSystemBank bank;
  bank.loadSerializableFile(&engine, files.font.toUtf8().constData());
  const QJsonObject json = readWith(QStringLiteral("load"), files.fnt, &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  QString fnt;
  // The text form comes from a second export, into a subfolder of its own, so the files of the
  // first stay as they are.
  QVERIFY(!(fnt = exportForm(model, dir, Form::Text, &error)).isEmpty());
  const QJsonObject text = readWith(QStringLiteral("ascii"), fnt, &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));

  int fractional = 0;
  const QJsonArray chars = json["chars"].toArray(), textChars = text["chars"].toArray();
  QCOMPARE(chars.size(), textChars.size());
  // Characters are paired by index, which relies on both forms listing them in the same order.
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const int id = chars[i]["id"].toInt();
    const double exact = chars[i]["xadvance"].toDouble();
    if (exact != std::round(exact)) ++fractional;
    QCOMPARE(engine.charWidth(id), exact);
    // The text form must hold the JSON advance rounded to the nearest whole pixel, 15.4 as 15.
    // With whole pixels the rounding changes nothing, so all three descriptions agree.
    QCOMPARE(textChars[i]["xadvance"].toDouble(), std::round(exact));
    if (whole) QCOMPARE(engine.charLeft(id), std::round(engine.charLeft(id)));
  }
  // Works in both directions: whole pixels allow no fractional advance, and the exact case must
  // have at least one, or the checks above could not tell the two apart.
  QCOMPARE(fractional > 0, !whole);
  const QJsonArray pairs = json["kernings"].toArray();
  QVERIFY(!pairs.isEmpty());
  for (const QJsonValue k : pairs) {
    const double amount = k["amount"].toDouble();
    QCOMPARE(engine.kerning(k["first"].toInt(), k["second"].toInt()), amount);
    // A pair whose kerning rounds to 0 must be left out, not listed with an amount of 0.
    if (whole) QVERIFY(amount == std::round(amount) && amount != 0);
  }
  if (whole) QCOMPARE(text["kernings"].toArray(), pairs);
  // The loop only shows that the JSON pairs are in the engine font; equal counts show that the
  // engine font has no others.
  QCOMPARE(engine.kernings().size(), std::size_t(pairs.size()));
}

// The refusal column holds a piece of the message to expect. The long name is 120 + 1 + 140 + 4 =
// 265 bytes, over the limit of 255, while its longest part has only 144 and so remains a valid
// file name.
void BmFontTest::formsRefuseWhatTheyCannotHold_data() {
  QTest::addColumn<BmFont::Form>("form");
  QTest::addColumn<QString>("page");
  QTest::addColumn<int>("fontSize");
  QTest::addColumn<QString>("refusal");  // empty: written and read back
  // A page line of more than 255 bytes, in folders of names any system takes.
  const QString longName =
      QString(120, QLatin1Char('a')) + QLatin1Char('/') + QString(140, QLatin1Char('b')) + ".png";
  // clang-format off
  QTest::newRow("text, equals sign")       << Form::Text   << "a=b.png"        << 40    << "parse-bmfont-ascii";
  QTest::newRow("text, double quote")      << Form::Text   << "say \"hi\".png" << 40    << "text form";
  QTest::newRow("text, long name")         << Form::Text   << longName         << 40    << "raylib";
  QTest::newRow("text, space")             << Form::Text   << "a b.png"        << 40    << "";
  QTest::newRow("XML, quote and equals")   << Form::Xml    << "say \"a=b\" & <c>.png" << 40 << "";
  QTest::newRow("XML, tab")                << Form::Xml    << "a\tb.png"       << 40    << "control character";
  QTest::newRow("binary, quote and equals") << Form::Binary << "say \"a=b\".png" << 40  << "";
  QTest::newRow("binary, line feed")       << Form::Binary << "a\nb.png"       << 40    << "control character";
  // The binary layout keeps the font size in a signed 16-bit field, which ends at 32767, so 40000
  // has no place in it.
  QTest::newRow("binary, huge font")       << Form::Binary << "sheet.png"      << 40000 << "binary form";
  QTest::newRow("JSON, quote and backslash") << Form::Json << "say \"a\\b\".png" << 40  << "";
  QTest::newRow("JSON, long name")         << Form::Json   << longName         << 40    << "";
  // clang-format on
}

// A page (the PNG's path from the description's folder) that a form's
// strictest reader cannot take is refused,
// naming the form or the reader, before any file is written; any other is
// read back unchanged.
void BmFontTest::formsRefuseWhatTheyCannotHold() {
  QFETCH(BmFont::Form, form);
  QFETCH(QString, page);
  QFETCH(int, fontSize);
  QFETCH(QString, refusal);
  Model model;
  model.fontSize = fontSize;
  QTemporaryDir dir;
  // The long name contains a folder, which must exist before the export, or a failure could come
  // from the file system rather than from the form.
  QVERIFY(QFileInfo(dir.filePath(page)).dir().mkpath(QStringLiteral(".")));
  SheetExport::Files files = SheetExport::Files::beside(dir.filePath(page), false, true, form);
  // The description goes to the top folder instead of beside the PNG, so the page it states is the
  // whole relative path, folder included, and equals `page`.
  files.fnt = dir.filePath(QStringLiteral("sheet.") + BmFont::extension(form));
  QString error;
  const bool written = SheetExport::write(model, files, &error);
  QVERIFY2(written == refusal.isEmpty(), qPrintable(error));
  // After a refusal the image must be missing too, which shows that the form was checked before
  // anything was written.
  QCOMPARE(QFile::exists(files.png), written);
  if (!written) {
    QVERIFY2(error.contains(refusal), qPrintable(error));
    return;
  }
  const QJsonObject read = readWith(readerOf(form), files.fnt, &error);
  QVERIFY2(error.isEmpty(), qPrintable(error));
  QCOMPARE(read["pages"].toArray(), QJsonArray{page});
}

// At a size of 1 pixel most advances round to 0: the integer forms say so,
// naming the form; the JSON form, which keeps them, does not.
void BmFontTest::amountsThatRoundTo0AreNamed() {
  Model model = dejaVu24();
  // At this size an advance in pixels equals its share of the font size, so a glyph narrower than
  // half the size, say 0.3, rounds to 0.
  model.fontSize = 1;
  const BmFontDescription d = BmFontDescription::of(model, SheetFont(model), "sheet.png");
  for (const Form form : {Form::Text, Form::Xml, Form::Binary}) {
    const QString notes = BmFont::notes(d, form).join(QLatin1Char('\n'));
    QVERIFY2(notes.contains(QStringLiteral("round to 0 pixels in the BMFont")), qPrintable(notes));
    // The note may cut a long list short, so either the letter i is named or the text says that
    // there are more.
    QVERIFY2(notes.contains(QStringLiteral("\"i\" (U+0069)")) ||
                 notes.contains(QStringLiteral("more")),
             qPrintable(notes));
  }
  QVERIFY(BmFont::notes(d, Form::Json).isEmpty());
  // The same sheet at 24 pixels gives no note, so the note depends on the rounding and is not
  // simply always there.
  QVERIFY(BmFont::notes(BmFontDescription::of(dejaVu24(), SheetFont(dejaVu24()), "s.png"),
                        Form::Text)
              .isEmpty());
}

// White glyphs: every inked pixel white, with the very alpha of the
// design's export; the background keeps its colour.
void BmFontTest::whiteGlyphsKeepTheirOpacity() {
  Model model = dejaVu24();
  // Neither colour is opaque or white, so a change to the text's opacity or to the background
  // would show in the comparison.
  model.textColor = qel::Color(0.8, 0.1, 0.2, 0.6);
  model.backgroundColor = qel::Color(0, 0, 1, 0.25);
  QTemporaryDir dir;
  QString error;
  SheetExport::Files white = SheetExport::Files::beside(dir.filePath("white.png"), false, false);
  white.whiteGlyphs = true;
  QVERIFY2(SheetExport::write(model, white, &error), qPrintable(error));
  // The expected image comes from the ordinary export of a design that is white already, with the
  // same opacity of 0.6.
  Model whiteDesign = model;
  whiteDesign.textColor = qel::Color(1, 1, 1, 0.6);
  QVERIFY2(SheetExport::write(whiteDesign, dir.filePath("expected.png"), &error), qPrintable(error));
  QVERIFY2(SheetExport::write(model, dir.filePath("design.png"), &error), qPrintable(error));
  const QImage got(dir.filePath("white.png")), want(dir.filePath("expected.png")),
      design(dir.filePath("design.png"));
  QCOMPARE(got, want);
  // Without this, the test would also pass if both exports ignored the text colour.
  QVERIFY(got != design);
  // The corner has no glyph: the background as it was.
  QCOMPARE(got.pixelColor(0, 0), design.pixelColor(0, 0));
}

// --fnt-format picks the form; an unknown one is refused with the list.
void BmFontTest::commandLineTakesTheForm() {
  QTemporaryDir dir;
  const QString document = dir.filePath("sheet.fontsheet");
  QString error;
  QVERIFY2(ModelFile::write(dejaVu24(), document, &error), qPrintable(error));
  const auto run = [&](const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The command has to work without an X display, as on a build server.
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FONTSHEET_EXE), arguments);
    process.waitForFinished(60000);
    return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
  };
  const auto [status, errors] =
      run({"--export", dir.filePath("out.png"), "--fnt", dir.filePath("out.bin"), "--fnt-format",
           "binary", "--white-glyphs", document});
  QVERIFY2(status == 0, qPrintable(errors));
  // The length is given so that the comparison covers exactly four bytes: the letters BMF and the
  // version byte 3 that open a binary BMFont file.
  QVERIFY(readBytes(dir.filePath("out.bin")).startsWith(QByteArray("BMF\3", 4)));
  const QImage png(dir.filePath("out.png"));
  bool inked = false;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      const QColor c = png.pixelColor(x, y);
      // A fully transparent pixel shows no colour, so only pixels with some alpha have to be
      // white.
      if (c.alpha() == 0) continue;
      inked = true;
      QVERIFY2(c.red() == 255 && c.green() == 255 && c.blue() == 255,
               qPrintable(QStringLiteral("%1,%2 is not white").arg(x).arg(y)));
    }
  }
  // An empty image would pass the loop without a single check, so at least one visible pixel is
  // required.
  QVERIFY(inked);
  const auto [badStatus, badErrors] =
      run({"--export", dir.filePath("bad.png"), "--fnt", dir.filePath("bad.fnt"), "--fnt-format",
           "yaml", document});
  QCOMPARE(badStatus, 2);
  QVERIFY2(badErrors.contains("text, xml, binary and json"), qPrintable(badErrors));
  // The bad form must be refused before the export starts, so no image is left behind either.
  QVERIFY(!QFile::exists(dir.filePath("bad.png")));
}

// The export dialog's options become the document's export settings (whole
// pixels one undoable step of the sheet); saving writes the export again;
// the settings come back with the document; Export Settings... changes them
// without exporting.
void BmFontTest::exportSettingsAreRememberedAndSavingExportsAgain() {
  // Answers the dialogs from its fields and records what was asked, so the test sets a choice or
  // file name before the action and looks at the lists afterwards.
  FakeDialogs dialogs;
  QTemporaryDir dir;
  const QString document = dir.filePath("game.fontsheet");
  QString error;
  QVERIFY2(ModelFile::write(dejaVu24(), document, &error), qPrintable(error));
  {
    // The block closes this window before the document is opened again, so the settings seen in
    // the second block can only have come from the file.
    Window w(Document::open(document));
    QVERIFY(w.doc);
    Dialogs::ExportChoice choice;
    choice.font = choice.fnt = true;
    choice.fntForm = Form::Xml;
    choice.wholePixels = true;
    choice.exportOnSave = true;
    dialogs.exportChoice = choice;
    // The name has no extension; the export adds .png, .font and .xml for its three files.
    dialogs.fileName = dir.filePath("out/game");
    QVERIFY(QDir().mkpath(dir.filePath("out")));
    w.doc->exportSheet();
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join('\n')));
    QVERIFY(w.model().wholePixels.value);
    for (const char* name : {"out/game.png", "out/game.font", "out/game.xml"})
      QVERIFY2(QFile::exists(dir.filePath(name)), name);
    w.doc->undoStack()->undo();
    QVERIFY(!w.model().wholePixels.value);
    // The step is redone so that the document is saved with whole pixels on, which the second
    // block relies on.
    w.doc->undoStack()->redo();

    // A nudge, then a save: the export follows without a question.
    QFile::remove(dir.filePath("out/game.xml"));
    // The two files prove the new export in different ways: the deleted XML must be back, and the
    // engine font must have new bytes, as the nudge moved the glyphs.
    const QByteArray before = readBytes(dir.filePath("out/game.font"));
    w.doc->nudge(7, 0);
    dialogs.confirmations.clear();
    QVERIFY(w.doc->save());
    QVERIFY(dialogs.confirmations.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("out/game.xml")));
    QVERIFY(readBytes(dir.filePath("out/game.font")) != before);
  }
  {
    Window w(Document::open(document));
    QVERIFY(w.doc);
    QVERIFY(w.doc->exportChoice().exportOnSave);
    QCOMPARE(w.doc->exportChoice().fntForm, Form::Xml);
    QVERIFY(w.model().wholePixels.value);
    // The action is found by its text in the first menu, with the & that marks its shortcut letter
    // removed. If the item is renamed or moved to another menu, the pointer stays null and the
    // check below fails.
    QAction* settings = nullptr;
    for (QAction* action : w.doc->menuBar()->actions().first()->menu()->actions())
      if (action->text().remove('&') == QStringLiteral("Export Settings...")) settings = action;
    QVERIFY(settings);
    Dialogs::ExportChoice choice = w.doc->exportChoice();
    choice.fntForm = Form::Binary;
    choice.exportOnSave = false;
    dialogs.exportChoice = choice;
    dialogs.offeredChoices.clear();
    settings->trigger();
    QCOMPARE(dialogs.offeredChoices.size(), 1);
    // The dialog must open with the document's current settings, so the whole pixels chosen in the
    // first block have to be offered here.
    QVERIFY(dialogs.offeredChoices[0].wholePixels);
    QCOMPARE(w.doc->exportChoice().fntForm, Form::Binary);
    QVERIFY(!w.doc->exportChoice().exportOnSave);
    // Deleting the file makes a repeated export visible, and the nudge gives the save a change to
    // write; the file must still be missing afterwards.
    QFile::remove(dir.filePath("out/game.font"));
    w.doc->nudge(1, 0);
    QVERIFY(w.doc->save());
    QVERIFY2(!QFile::exists(dir.filePath("out/game.font")), "exported with export on save off");
  }
}
