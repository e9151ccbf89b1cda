/*
 * Checks character sets (presets, hexadecimal ranges, characters gathered from files) and the grid
 * fitted to them, first by calling the sheet code directly, then through a Window. A table-driven
 * test gets its rows from the _data slot of the same name, which QtTest calls first, and fetches
 * each column by its name there. The direct tests pin down what CharacterSet, CharacterScan and
 * GridFit return; the window tests check that such results reach the model as undo steps and that
 * refusals reach the dialogs. Tests that need files write them into temporary folders of their
 * own, so they can run in any order.
 */
#include "CharactersTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "FakeDialogs.h"
#include "Window.h"
#include "sheet/CharacterScan.h"
#include "sheet/CharacterSet.h"
#include "sheet/GridFit.h"
#include "sheet/Model.h"
#include "sheet/SheetCharacters.h"
#include "sheet/SpillCheck.h"

// Lets QVariant carry a Model, which addColumn<Model> and QFETCH need to hand whole settings from
// a _data slot to its test.
Q_DECLARE_METATYPE(Model)
Q_DECLARE_METATYPE(QList<char32_t>)

namespace {

// Creates the missing parent folders, so tests can name nested paths at once. QVERIFY and QCOMPARE
// return from the function they stand in: a failure here marks the test as failed, but the calling
// test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Splits by code point, not by QChar: an emoji, two UTF-16 units in a QString, becomes one entry.
QList<char32_t> codePoints(const QString& text) {
  QList<char32_t> list;
  for (uint c : text.toUcs4()) list << c;
  return list;
}

// True for a strictly ascending list, which is both sorted and free of repeats. The search looks
// for a neighbour pair with left >= right, so {1, 2, 2} fails on 2 >= 2 and {3, 1} on 3 >= 1; an
// empty list and a single entry pass.
bool sortedOnce(const QList<char32_t>& set) {
  return std::adjacent_find(set.begin(), set.end(), std::greater_equal<char32_t>()) == set.end();
}

// Adding to an empty text leaves just the set, in code-point order, as a string that QCOMPARE can
// print and a Model can take.
QString text(const QList<char32_t>& set) {
  return CharacterSet::added(QString(), set);
}

// The entry of the characters group's "Sets and files" menu named `name`.
QAction* menuEntry(const Window& w, const QString& name) {
  // Gives null when the button, its menu or the entry is absent, so callers verify the action
  // before they trigger it. Entries are matched by their exact text.
  auto* add = w.doc->findChild<QPushButton*>("addCharactersButton");
  if (!add || !add->menu()) return nullptr;
  for (QAction* action : add->menu()->actions())
    if (action->text() == name) return action;
  return nullptr;
}

}  // namespace

// The last two columns are samples, not full lists: each character of "holds" must be in the
// preset and each of "lacks" outside it. They mostly sit at the edges of a block, where a range
// that is off by one would show.
void CharactersTest::presetsHoldTheirScripts_data() {
  QTest::addColumn<QString>("preset");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("holds");
  QTest::addColumn<QString>("lacks");
  // clang-format off
  QTest::newRow("ASCII")            << "ASCII"            << 95  << " 0Az~"            << "\u00e9\u007f";
  // The count is 95 printable ASCII characters plus the 96 from U+00A0 to U+00FF. The control
  // characters between them stay out, as U+0080 shows.
  QTest::newRow("Latin-1")          << "Latin-1"          << 191 << " ~\u00a0\u00e9\u00ff" << "\u0080\u0100";
  QTest::newRow("Latin Extended-A") << "Latin Extended-A" << 128 << "\u010d\u0159\u0142\u017e" << "a\u00e9";
  // The block from U+0370 to U+03FF has 144 places, 9 of them unassigned, which leaves 135. U+0378
  // and U+0380 are two of those gaps.
  QTest::newRow("Greek")            << "Greek"            << 135 << "\u03b1\u03a9\u03ca"  << "a\u0378\u0380";
  QTest::newRow("Cyrillic")         << "Cyrillic"         << 256 << "\u0401\u0416\u044f\u04ff" << "a";
  QTest::newRow("Vietnamese")       << "Vietnamese"       << 135 << "\u01a1\u01b0\u0111\u1ec7\u20ab" << "a\u00e4";
  // clang-format on
}

void CharactersTest::presetsHoldTheirScripts() {
  QFETCH(QString, preset);
  QFETCH(int, count);
  QFETCH(QString, holds);
  QFETCH(QString, lacks);
  QVERIFY(CharacterSet::presetNames().contains(preset));
  const QList<char32_t> set = CharacterSet::preset(preset);
  QCOMPARE(set.size(), count);
  // Strict order also rules out repeats, so together with the size it proves that many distinct
  // characters.
  QVERIFY(sortedOnce(set));
  for (char32_t c : codePoints(holds)) QVERIFY2(set.contains(c), qPrintable(CharacterSet::name(c)));
  for (char32_t c : codePoints(lacks))
    QVERIFY2(!set.contains(c), qPrintable(CharacterSet::name(c)));
  // A union holds each character once.
  const QList<char32_t> both = CharacterSet::unite(set, CharacterSet::preset("Latin-1"));
  // Every preset is united with Latin-1. ASCII lies wholly inside it, so a union that merely
  // joined the lists would fail here with repeats.
  QVERIFY(sortedOnce(both));
  // A union is at least as large as the larger of its parts; 191 is the size of Latin-1. For the
  // row Latin-1 itself both sides are 191.
  QVERIFY(both.size() >= std::max<qsizetype>(set.size(), 191));
}

// The message column is a fragment of the expected reason and is read for refused rows alone;
// accepted rows leave it empty.
void CharactersTest::rangesReadOrSayWhyNot_data() {
  QTest::addColumn<QString>("ranges");
  QTest::addColumn<int>("count");  // -1: refused
  QTest::addColumn<QString>("message");
  // clang-format off
  QTest::newRow("a block")             << "U+0400-U+04FF"        << 256 << "";
  // Commas, semicolons and spaces may be mixed as separators, and the U+ prefix may be in either
  // case or left out: four code points in all.
  QTest::newRow("singles, any case")   << "u+41 U+42,43;  U+1F600" << 4 << "";
  // 26 code points from 41 to 5A and 16 from 50 to 5F share the 11 from 50 to 5A, so 26 + 16 - 11
  // = 31 remain.
  QTest::newRow("overlapping ranges")  << "41-5A, 50-5F"         << 31  << "";
  // The reason offers the range the right way round, its numbers without leading zeros.
  QTest::newRow("backwards")           << "U+04FF-U+0400"        << -1  << "backwards: write U+400-U+4FF";
  QTest::newRow("beyond U+10FFFF")     << "U+0041-U+110000"      << -1  << "up to U+10FFFF";
  QTest::newRow("surrogates only")     << "U+D800-U+DFFF"        << -1  << "surrogates";
  QTest::newRow("not hexadecimal")     << "U+04G0"               << -1  << "\"U+04G0\" is no code point";
  QTest::newRow("three ends")          << "41-42-43"             << -1  << "is no code point";
  QTest::newRow("nothing")             << " , "                  << -1  << "no code points";
  QTest::newRow("everything")          << "U+0000-U+10FFFF"      << -1  << "more than 65536";
  QTest::newRow("one surrogate")       << "U+D800"               << -1  << "U+D800 holds only surrogates";
  // Digits that overflow any integer must not wrap round to a code point.
  QTest::newRow("forty bits")          << "U+FFFFFFFFFF"         << -1  << "\"U+FFFFFFFFFF\" is no code point";
  QTest::newRow("sixty-five bits")     << "U+1FFFFFFFFFFFFFFFF-U+1" << -1 << "is no code point";
  QTest::newRow("a bare prefix")       << "U+"                   << -1  << "\"U+\" is no code point";
  QTest::newRow("an open range")       << "U+41-"                << -1  << "\"U+41-\" is no code point";
  // clang-format on
}

void CharactersTest::rangesReadOrSayWhyNot() {
  QFETCH(QString, ranges);
  QFETCH(int, count);
  QFETCH(QString, message);
  // Starts with a space, which none of the accepted rows contains, so the test can tell adding to
  // the set from replacing it, and a refusal from a half-made change.
  QList<char32_t> set{0x20};
  QString error;
  const bool read = CharacterSet::parseRanges(ranges, &set, &error);
  QCOMPARE(read, count >= 0);
  if (!read) {
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(set, QList<char32_t>{0x20});  // untouched
    return;
  }
  // One more than the row's count, for the space that was there before.
  QCOMPARE(set.size(), count + 1);
  QVERIFY(sortedOnce(set));
}

void CharactersTest::addedSetsKeepTheTextsCells() {
  // What the text holds keeps its place; what it lacks follows in
  // code-point order, an emoji as one character.
  QCOMPARE(CharacterSet::added(QStringLiteral("zab"), {U'\U0001F600', 'c', 'a', 0x416, 'c'}),
           QStringLiteral("zabc\u0416\U0001F600"));
  QCOMPARE(CharacterSet::added(QString(), {}), QString());
}

void CharactersTest::duplicatesAreNamedOnce() {
  // The order is that of the repeats, not of the first occurrences: "a" comes back at the fourth
  // character, the emoji at the sixth and "b" at the seventh, so the emoji stands before "b".
  // Further returns of "a" add nothing.
  const QList<char32_t> repeated =
      CharacterSet::duplicates(QStringLiteral("abca\U0001F600\U0001F600baa"));
  QCOMPARE(repeated, (QList<char32_t>{'a', U'\U0001F600', 'b'}));
  // The two spaces are not reported: a space may repeat.
  QCOMPARE(CharacterSet::duplicates(QStringLiteral(" abc\U0001F600 ")), QList<char32_t>());
  // A character that can be shown is named in quotes with its code point; a line feed gets the
  // code point alone.
  QCOMPARE(CharacterSet::name('A'), QStringLiteral("\"A\" (U+0041)"));
  QCOMPARE(CharacterSet::name(0x0A), QStringLiteral("U+000A"));
}

void CharactersTest::scanTakesEachCharacterOfTheFilesOnce() {
  QTemporaryDir dir;
  writeFile(dir.filePath("world.txt"),
            "\xEF\xBB\xBF{ \"s\" : \"\xD0\x9F\xD1\x80\xD0\xB8\" }\r\n\t");
  writeFile(dir.filePath("texts/level1/intro.json"), "\"Ti\xE1\xBA\xBFng \xF0\x9F\x98\x80\"");
  // None of these capitals occurs in the other files, so reading this one would show in the
  // characters as well as in the count.
  writeFile(dir.filePath("texts/.git/objects"), "HIDDEN");
  // An empty file gives no characters, yet it counts as read.
  writeFile(dir.filePath("notes.md"), "");
  // Following the link would meet intro.json twice and raise the file count to 6, while the
  // characters stayed the same.
  QVERIFY(QFile::link(dir.filePath("texts"), dir.filePath("loop")));  // not followed
  const QString single = dir.filePath("single.txt");
  writeFile(single, "#");

  const CharacterScan::Result result = CharacterScan::scan({dir.path(), single});
  // The byte-order mark, line break, return and tab are no glyphs; the
  // hidden folder is left out, a named file counts again.
  QCOMPARE(text(result.characters),
           QString::fromUtf8(" \"#:Tgins{}\xD0\x9F\xD0\xB8\xD1\x80\xE1\xBA\xBF\xF0\x9F\x98\x80"));
  QVERIFY(sortedOnce(result.characters));
  // Four files by walking the folder (world.txt, intro.json, notes.md, single.txt) and single.txt
  // once more by its own name.
  QCOMPARE(result.files, qint64(5));
  QVERIFY(result.skipped.isEmpty());
  QVERIFY(result.capped.isEmpty());
  QVERIFY(!result.cancelled);

  // A path that does not exist is reported among the skipped ones; the scan itself still returns.
  const CharacterScan::Result missing = CharacterScan::scan({dir.filePath("nope")});
  QCOMPARE(missing.skipped, QStringList{dir.filePath("nope") + " does not exist"});
}

// The offset is where the faulty sequence starts, counted from 0, not where decoding finds out: in
// "QQ\xE2Q" the lead byte at 2 is named, although the Q at 3 is what breaks it.
void CharactersTest::scanTakesNothingFromAFileThatIsNotUtf8_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("offset");
  // clang-format off
  QTest::newRow("a Latin-1 byte")          << QByteArray("QQ\xE9QQ")             << 2;
  QTest::newRow("a lone continuation")     << QByteArray("Q\x80")                << 1;
  QTest::newRow("an overlong slash")       << QByteArray("QQQ\xC0\xAF")          << 3;
  QTest::newRow("an overlong three bytes") << QByteArray("\xE0\x80\xAF")         << 0;
  QTest::newRow("a surrogate")             << QByteArray("Q\xED\xA0\x80")        << 1;
  // Well formed in its bits, but the value would be U+110000, one past the last code point.
  QTest::newRow("beyond U+10FFFF")         << QByteArray("Q\xF4\x90\x80\x80")    << 1;
  QTest::newRow("cut short by the end")    << QByteArray("QQ\xE2\x98")           << 2;
  QTest::newRow("cut short by ASCII")      << QByteArray("QQ\xE2Q")              << 2;
  QTest::newRow("a PNG")                   << QByteArray("\x89PNG\r\n\x1a\n")    << 0;
  // clang-format on
}

void CharactersTest::scanTakesNothingFromAFileThatIsNotUtf8() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, offset);
  QTemporaryDir dir;
  const QString bad = dir.filePath("bad.txt");
  writeFile(bad, bytes);
  writeFile(dir.filePath("good.txt"), "ok");
  const CharacterScan::Result result = CharacterScan::scan({dir.path()});
  // The readable neighbour is still taken. No Q appears although several rows have valid Qs before
  // the fault: a file gives its characters whole or not at all.
  QCOMPARE(text(result.characters), QStringLiteral("ko"));
  QCOMPARE(result.skipped,
           QStringList{QStringLiteral("%1 is not UTF-8 text (byte %2): nothing taken from it")
                           .arg(bad)
                           .arg(offset)});
}

void CharactersTest::scanCancelsAndCaps() {
  QTemporaryDir dir;
  // Each file holds one character that no other has, so the number of characters shows how many
  // files were read.
  for (int i = 0; i < 200; ++i)
    writeFile(dir.filePath(QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'))),
              QString(QChar(0x4E00 + i)).toUtf8());
  // The callback asks to stop by returning false, here once the count of files reaches 10.
  qint64 lastFiles = 0;
  const CharacterScan::Result cancelled =
      CharacterScan::scan({dir.path()}, [&lastFiles](qint64 files, qint64 bytes) {
        lastFiles = files;
        return bytes >= 0 && files < 10;
      });
  QVERIFY(cancelled.cancelled);
  // The scan must not call back after a false: a further call would leave a higher count here.
  QCOMPARE(lastFiles, qint64(10));
  QVERIFY(cancelled.characters.size() < 10);  // the files read before it, at most

  // One file of more distinct characters than any sheet takes.
  QString many;
  // 50 characters past the limit. From 0x20000 the run stays clear of the surrogates and of
  // control characters, so each one would count as a glyph.
  for (char32_t c = 0x20000; c < 0x20000 + CharacterSet::kMostCharacters + 50; ++c)
    many += QString::fromUcs4(&c, 1);
  QTemporaryDir capDir;
  writeFile(capDir.filePath("many.txt"), many.toUtf8());
  const CharacterScan::Result capped = CharacterScan::scan({capDir.path()});
  // Reaching the limit keeps what was found up to it, exactly the limit in number, and says so in
  // a message.
  QCOMPARE(capped.characters.size(), CharacterSet::kMostCharacters);
  QCOMPARE(capped.characters.first(), char32_t(0x20000));
  QVERIFY2(capped.capped.contains("stopped at 65536 distinct characters"),
           qPrintable(capped.capped));
}

void CharactersTest::fitHoldsTheSetWithoutSpills_data() {
  QTest::addColumn<Model>("model");
  QTest::addColumn<bool>("powersOfTwo");
  QTest::addColumn<bool>("keepImageSize");
  // 400 characters: ASCII, Cyrillic and the first of Latin-1's letters.
  const QList<char32_t> latinAndCyrillic = CharacterSet::unite(
      CharacterSet::unite(CharacterSet::preset("ASCII"), CharacterSet::preset("Cyrillic")),
      CharacterSet::preset("Latin-1"));
  Model cyrillic;
  cyrillic.fontName = std::string("DejaVu Sans");
  cyrillic.fontSize = 24;
  // The union is in code-point order and has 95 + 96 + 256 = 447 characters; the first 400 are
  // ASCII, the rest of Latin-1 and 209 of Cyrillic.
  cyrillic.text = text(latinAndCyrillic.first(400)).toStdString();
  Model large = cyrillic;
  large.imageWidth = 1024;
  large.imageHeight = 1024;
  Model defaultSheet;  // Helvetica at 40, with a repeated character
  // A start far outside the image, which the fit has to replace: left as it is, it would fail the
  // spacing and spill checks.
  defaultSheet.startX = -300;
  // clang-format off
  QTest::newRow("400 Cyrillic and Latin")              << cyrillic     << false << false;
  QTest::newRow("400 Cyrillic and Latin, powers of 2") << cyrillic     << true  << false;
  QTest::newRow("400 in a sheet of 1024 x 1024")       << large        << false << true;
  QTest::newRow("the default sheet")                   << defaultSheet << false << false;
  // clang-format on
}

void CharactersTest::fitHoldsTheSetWithoutSpills() {
  QFETCH(Model, model);
  QFETCH(bool, powersOfTwo);
  QFETCH(bool, keepImageSize);
  const GridFit::Result fit = GridFit::fit(model, {powersOfTwo, keepImageSize});
  QVERIFY2(fit.fits, qPrintable(fit.error));
  const Model& fitted = fit.state.model;
  // Counted in code points after decoding: the model holds UTF-8, where a Cyrillic letter takes
  // two bytes.
  const qsizetype count = QString::fromStdString(model.text.value).toUcs4().size();
  const int columns = fitted.numberOfColumns.value, rows = fitted.numberOfRows.value;
  // Every character has a cell, and no row is left empty.
  QCOMPARE(SheetCharacters::onGrid(fitted).size(), count);
  // The rows before the last must not be enough. With 20 columns, 400 characters pass with 20 rows
  // (380 < 400) and fail with 21 (400 < 400).
  QVERIFY(qint64(columns) * (rows - 1) < count);
  QVERIFY(fit.state.defaultSpacingOn);
  QVERIFY(SheetState::usesDefaultSpacing(fitted));
  // The summary of no spills is an empty text; comparing texts makes a failure print the glyphs
  // that spill.
  QCOMPARE(SpillCheck::summary(SpillCheck::check(fitted), 5), QString());
  if (keepImageSize) {
    QCOMPARE(fitted.imageWidth.value, model.imageWidth.value);
    QCOMPARE(fitted.imageHeight.value, model.imageHeight.value);
  }
  // A power of two has a single bit set, so clearing its lowest set bit gives 0: 512 & 511 is 0,
  // while 336 & 335 is 320.
  if (powersOfTwo) {
    for (int side : {fitted.imageWidth.value, fitted.imageHeight.value})
      QVERIFY2((side & (side - 1)) == 0, qPrintable(QString::number(side)));
  }
  if (!powersOfTwo && !keepImageSize) {
    // The image is the grid, cells of the ink's size and a margin (the
    // Cyrillic block's combining marks ink left of the pen, its widest
    // letters far right of it).
    QCOMPARE(fitted.imageWidth.value % columns, 0);
    QCOMPARE(fitted.imageHeight.value % rows, 0);
    // An upper bound against wasteful cells: at 24 pixels a cell may be 72 wide.
    QVERIFY2(fitted.imageWidth.value / columns <= 3 * model.fontSize.value,
             qPrintable(QStringLiteral("cells of %1 x %2")
                            .arg(fitted.imageWidth.value / columns)
                            .arg(fitted.imageHeight.value / rows)));
  }
  // Only the grid changed.
  QCOMPARE(fitted.text.value, model.text.value);
  QCOMPARE(fitted.fontSize.value, model.fontSize.value);
  QCOMPARE(fitted.fontName.value, model.fontName.value);
}

void CharactersTest::fitSaysHowLargeASheetWouldHaveToBe_data() {
  QTest::addColumn<Model>("model");
  QTest::addColumn<bool>("keepImageSize");
  QTest::addColumn<QString>("message");
  Model small;
  small.imageWidth = 128;
  small.imageHeight = 128;
  Model huge;
  huge.fontName = std::string("DejaVu Sans");
  huge.fontSize = 2000;
  huge.text = text(CharacterSet::preset("Latin-1")).toStdString();
  Model empty;
  empty.text = std::string();
  Model noSize;
  noSize.fontSize = 0;
  // clang-format off
  QTest::newRow("default text in 128 x 128")  << small  << true  << "96 characters at 40 pixels need cells of";
  // The same settings as the row before, but another part of the same message: a row can look for
  // one fragment.
  QTest::newRow("what it would take")         << small  << true  << "a sheet of 336 x 504 pixels would hold them";
  // Cells as large as the font size would go 8 to a side of 16384, 64 in all, for 191 characters.
  QTest::newRow("larger than any sheet")      << huge   << false << "more than the 16384 a side";
  QTest::newRow("an empty text")              << empty  << false << "the text is empty";
  QTest::newRow("font size 0")                << noSize << false << "the font size 0 draws no glyphs";
  // clang-format on
}

void CharactersTest::fitSaysHowLargeASheetWouldHaveToBe() {
  QFETCH(Model, model);
  QFETCH(bool, keepImageSize);
  QFETCH(QString, message);
  const GridFit::Result fit = GridFit::fit(model, {false, keepImageSize});
  QVERIFY(!fit.fits);
  QVERIFY2(fit.error.contains(message), qPrintable(fit.error));
}

// The window's steps: a preset, a range and the characters of files are
// each one undo step that adds to the text, the characters the typeface
// lacks are named, and a bad range is refused with its reason.
void CharactersTest::windowAddsSetsAsUndoableSteps() {
  // Declared before the window, so it outlives it and can collect errors for as long as the window
  // exists.
  FakeDialogs dialogs;
  Window w;
  w.enter("textTextField", "ba");
  QAction* cyrillic = menuEntry(w, "Cyrillic");
  QVERIFY(cyrillic);
  cyrillic->trigger();
  const QString withCyrillic = QString::fromStdString(w.model().text.value);
  // The 2 characters typed and the 256 of the preset, none of them shared.
  QCOMPARE(withCyrillic.toUcs4().size(), 258);
  QVERIFY(withCyrillic.startsWith("ba\u0400\u0401"));
  w.enter("rangesField", "U+0041-U+0043 U+20AC");
  QCOMPARE(QString::fromStdString(w.model().text.value), withCyrillic + "ABC\u20ac");
  QVERIFY(w.doc->statusBar()->currentMessage().startsWith("Added 4 characters"));
  // Takes back the range alone; the preset needs an undo of its own, which shows that the two were
  // not merged.
  w.doc->undoStack()->undo();
  QCOMPARE(QString::fromStdString(w.model().text.value), withCyrillic);
  w.doc->undoStack()->undo();
  QCOMPARE(QString::fromStdString(w.model().text.value), QStringLiteral("ba"));

  // The refusal shows one dialog and must leave the text as it was.
  w.enter("rangesField", "U+04FF-U+0400");
  QCOMPARE(dialogs.errors.size(), 1);
  QVERIFY2(dialogs.errors.first().contains("runs backwards"), qPrintable(dialogs.errors.first()));
  QCOMPARE(QString::fromStdString(w.model().text.value), QStringLiteral("ba"));

  // A Thai letter, which Helvetica (Nimbus Sans here) lacks, is named and
  // kept.
  w.enter("rangesField", "U+0E01");
  QVERIFY2(w.doc->statusBar()->currentMessage().contains("lacks 1: \"\u0e01\" (U+0E01)"),
           qPrintable(w.doc->statusBar()->currentMessage()));
  QCOMPARE(QString::fromStdString(w.model().text.value), QStringLiteral("ba\u0e01"));
}

void CharactersTest::windowAddsTheCharactersOfFilesAndNamesBadOnes() {
  QTemporaryDir dir;
  writeFile(dir.filePath("game/world.txt"), "\"s\" : \"\xD0\x96\"");
  writeFile(dir.filePath("game/logo.png"), "\x89PNG\r\n\x1a\n");
  FakeDialogs dialogs;
  Window w;
  w.enter("textTextField", "x");
  // The answer the folder dialog will give, so it has to be set before the action is triggered.
  dialogs.chosenFolder = dir.filePath("game");
  QAction* folder = menuEntry(w, "Characters of a Folder...");
  QVERIFY(folder);
  folder->trigger();
  // The typed "x" keeps its place, and the new characters follow in code-point order: space,
  // quote, colon, s, then the Cyrillic letter.
  QCOMPARE(QString::fromStdString(w.model().text.value), QStringLiteral("x \":s\u0416"));
  // The unreadable picture costs one dialog, not the whole action: the characters of the other
  // file are in the text already.
  QCOMPARE(dialogs.errors.size(), 1);
  QVERIFY2(dialogs.errors.first().contains(dir.filePath("game/logo.png") +
                                           " is not UTF-8 text (byte 0): nothing taken from it"),
           qPrintable(dialogs.errors.first()));
  // The step is named after the last part of the folder's path.
  QCOMPARE(w.doc->undoStack()->undoText(), QStringLiteral("Add the characters of game"));
}

// Fitting the grid is one step: undo gives every setting back.
void CharactersTest::windowFitsTheGridInOneStep() {
  FakeDialogs dialogs;
  Window w;
  w.enter("rangesField", "U+00A0-U+00FF");
  const Model before = w.model();
  auto* fit = w.doc->findChild<QToolButton*>("fitGridButton");
  QVERIFY(fit && fit->menu());
  // The options are reached by position: 0 is powers of two, 1 keeps the image size. A new entry
  // above them would shift both.
  fit->menu()->actions().at(0)->setChecked(true);  // powers of two
  fit->defaultAction()->trigger();
  QVERIFY(dialogs.errors.isEmpty());
  // Fitted from the settings before the click, with the same options, so the window must apply
  // just what GridFit returns.
  const GridFit::Result expected = GridFit::fit(before, {true, false});
  QCOMPARE(w.model().imageWidth.value, expected.state.model.imageWidth.value);
  QCOMPARE(w.model().numberOfColumns.value, expected.state.model.numberOfColumns.value);
  QCOMPARE(w.model().startY.value, expected.state.model.startY.value);
  QVERIFY(w.doc->defaultSpacingOn());
  QVERIFY(SpillCheck::check(w.model()).isEmpty());
  w.doc->undoStack()->undo();
  // Compares every setting and the default-spacing flag at once, which a single undo must restore.
  const SheetState undone{w.model(), w.doc->defaultSpacingOn()};
  QVERIFY(undone == (SheetState{before, true}));

  fit->menu()->actions().at(1)->setChecked(true);  // keep the image size
  w.enter("imageWidthField", "100");
  w.enter("imageHeightField", "100");
  fit->defaultAction()->trigger();
  // The first fit raised no error, so this one belongs to the sheet that is too small.
  QCOMPARE(dialogs.errors.size(), 1);
  QVERIFY2(dialogs.errors.first().contains("the sheet of 100 x 100 pixels holds"),
           qPrintable(dialogs.errors.first()));
}

void CharactersTest::windowNamesRepeatedCharacters() {
  Window w;
  auto* repeated = w.doc->findChild<QLabel*>("duplicatesLabel");
  QVERIFY(repeated);
  QCOMPARE(repeated->text(), QString());  // the default text repeats only a space
  // Typed as a user types it (key clicks take only ASCII).
  w.text()->setFocus();
  w.text()->selectAll();
  w.text()->insertPlainText(QStringLiteral("abca\U0001F600\U0001F600"));
  QTest::keyClick(w.text(), Qt::Key_Return);
  QCOMPARE(repeated->text(), QStringLiteral("Repeated: a \U0001F600"));
  // The label shows the bare characters, the tool tip their full names; only its end is compared,
  // which leaves its opening words free.
  QVERIFY2(repeated->toolTip().endsWith("\"a\" (U+0061), \"\U0001F600\" (U+1F600)"),
           qPrintable(repeated->toolTip()));
  // A text without repeats must clear the label again.
  w.enter("textTextField", "abc");
  QCOMPARE(repeated->text(), QString());
}
