/*
 * Runs saves and exports out of room, then compares the directory's bytes and names with what was
 * there before. TinyDisk is a real small tmpfs, and the tests that use it skip themselves when it
 * could not be mounted. LosingSaveFile needs no mount: it drops bytes yet reports them as written.
 * Each test puts the old content in place first, while there is room, and only then makes the
 * write fail.
 */
#include "FullDiskTest.h"

#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "FakeDialogs.h"
#include "Window.h"
#include "sheet/Model.h"
#include "sheet/ModelFile.h"

namespace {

// The system's own text for a full device, so the messages are compared with the real reason and
// not with fixed English words.
const QString kNoRoom = QString::fromLocal8Bit(std::strerror(ENOSPC));

// A file system of `kib` KiB of its own, mounted over a temporary directory
// for the object's life.
class TinyDisk {
 public:
  // A failure shows only in `mounted` and `why`, so check `mounted` before any other use. Without
  // the mount, path() names a plain temporary directory and fill() would use up the host's own
  // disk.
  explicit TinyDisk(int kib) {
    if (::geteuid() != 0) {
      why = QStringLiteral("mounting a tmpfs needs root");
      return;
    }
    mounted = QProcess::execute(QStringLiteral("mount"),
                                {"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kib), "tmpfs",
                                 dir.path()}) == 0;
    if (!mounted) why = QStringLiteral("mount -t tmpfs failed");
  }
  ~TinyDisk() {
    // This runs before `dir` is destroyed, so QTemporaryDir finds a plain directory to remove and
    // not a busy mount point.
    if (mounted) QProcess::execute(QStringLiteral("umount"), {dir.path()});
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  // Takes all the room that is left.
  bool fill() const {
    QFile filler(path(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, 'f');
    // Being unbuffered, each write meets the disk at once; the first short or failed one ends the
    // loop.
    while (filler.write(block) == block.size()) {
    }
    return true;
  }
  // Every file on the disk but the filler.
  QStringList files() const {
    // Hidden files count too, so a temporary file left behind by a failed write is noticed.
    QStringList all = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    all.removeAll(QStringLiteral("filler"));
    return all;
  }

  QTemporaryDir dir;
  bool mounted = false;
  QString why;
};

// A save file that takes only `room` bytes and silently drops the rest, as
// a buffered write does whose flush failed.
class LosingSaveFile : public QSaveFile {
 public:
  LosingSaveFile(const QString& path, qint64 room) : QSaveFile(path), room_(room) {}

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    // With 100 bytes of room, a write of 300 stores 100, leaves room_ at 0 and still returns 300.
    // The next write stores nothing and returns its full size as well.
    const qint64 kept = std::min(size, room_);
    if (kept > 0 && QSaveFile::writeData(data, kept) != kept) return -1;
    room_ -= kept;
    if (kept < size) setErrorString(kNoRoom);
    return size;
  }

 private:
  qint64 room_;
};

}  // namespace

void FullDiskTest::saveOnAFullDiskKeepsTheOldFile() {
  TinyDisk disk(64);
  if (!disk.mounted) QSKIP(qPrintable(disk.why));
  const QString path = disk.path(QStringLiteral("sheet.fontsheet"));
  QString error;
  QVERIFY(ModelFile::write(Model(), path, &error));
  const QByteArray old = readBytes(path);
  FakeDialogs dialogs;
  Window w(Document::open(path));
  QVERIFY(w.doc);
  w.enter("textTextField", "work not yet saved");
  QVERIFY(disk.fill());

  QVERIFY(!w.doc->save());
  QCOMPARE(dialogs.errors.size(), 1);
  QVERIFY2(dialogs.errors[0].contains(kNoRoom), qPrintable(dialogs.errors[0]));
  QVERIFY2(dialogs.errors[0].contains("sheet.fontsheet"), qPrintable(dialogs.errors[0]));
  QCOMPARE(readBytes(path), old);
  QCOMPARE(disk.files(), QStringList{"sheet.fontsheet"});
  QVERIFY(w.doc->isWindowModified());
  QCOMPARE(w.model().text.value, std::string("work not yet saved"));
}

void FullDiskTest::exportOnAFullDiskKeepsTheOldFiles_data() {
  QTest::addColumn<bool>("filled");
  QTest::addColumn<bool>("descriptions");
  // With some room left the PNG is cut short part way through.
  QTest::newRow("png, no room") << true << false;
  QTest::newRow("png, some room") << false << false;
  QTest::newRow("png and descriptions, some room") << false << true;
}

void FullDiskTest::exportOnAFullDiskKeepsTheOldFiles() {
  QFETCH(bool, filled);
  QFETCH(bool, descriptions);
  TinyDisk disk(128);
  if (!disk.mounted) QSKIP(qPrintable(disk.why));
  const QStringList names{"sheet.png", "sheet.font", "sheet.fnt"};
  // All three files exist in every row, so the PNG-only rows also prove that the descriptions are
  // left alone.
  for (const QString& name : names) QVERIFY(writeBytes(disk.path(name), "old " + name.toUtf8()));
  if (filled) QVERIFY(disk.fill());
  FakeDialogs dialogs;
  dialogs.fileName = disk.path(QStringLiteral("sheet.png"));
  dialogs.exportChoice = Dialogs::ExportChoice{descriptions, descriptions};
  // The target exists, so a question about replacing it must be answered with yes for the export
  // to reach the disk.
  dialogs.confirmAnswer = true;
  Window w;
  // A sheet whose PNG is larger than the disk.
  w.enter("imageWidthField", "2048");
  w.enter("imageHeightField", "2048");
  w.enter("fontSizeTextField", "200");

  w.doc->exportSheet();
  QCOMPARE(dialogs.errors.size(), 1);
  QVERIFY2(dialogs.errors[0].contains(kNoRoom), qPrintable(dialogs.errors[0]));
  QVERIFY2(dialogs.errors[0].contains("sheet.png"), qPrintable(dialogs.errors[0]));
  for (const QString& name : names) QCOMPARE(readBytes(disk.path(name)), "old " + name.toUtf8());
  QCOMPARE(disk.files(), (QStringList{"sheet.fnt", "sheet.font", "sheet.png"}));
}

void FullDiskTest::saveThroughALosingDeviceKeepsTheOldFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.fontsheet"));
  QVERIFY(writeBytes(path, "old"));
  // Room 0 loses everything; room 100 lets the start through, which must not replace the old file
  // either.
  for (const qint64 room : {0, 100}) {
    LosingSaveFile file(path, room);
    QString error;
    QVERIFY(!ModelFile::write(Model(), file, &error));
    QVERIFY2(error.contains(kNoRoom), qPrintable(error));
    QCOMPARE(readBytes(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"sheet.fontsheet"});
  }
}
