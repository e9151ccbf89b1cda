#include "FileSet.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

struct FileSet::Entry {
  explicit Entry(const QString& path) : file(path) {}
  QSaveFile file;
  QString backup;  // the old file's content while the set is committed
  bool existed = false;
  bool placed = false;
};

namespace {

fs::path toPath(const QString& path) {
  return fs::path(QFile::encodeName(path).toStdString());
}

// A second name for the file at `path`, in its directory, so that the old
// content survives its replacement until the whole set is in place. A
// hard link costs nothing; where there are none, a copy.
bool keepOld(const QString& path, QString* backup, QString* error) {
  QTemporaryFile reserve(QFileInfo(path).dir().filePath(
      QStringLiteral(".%1.old-XXXXXX").arg(QFileInfo(path).fileName())));
  if (!reserve.open()) {
    *error = QObject::tr("cannot keep the old %1 while replacing it: %2")
                 .arg(QDir::toNativeSeparators(path), reserve.errorString());
    return false;
  }
  *backup = reserve.fileName();
  // The name only was wanted: the link takes its place.
  reserve.setAutoRemove(false);
  reserve.close();
  std::error_code code;
  fs::remove(toPath(*backup), code);
  fs::create_hard_link(toPath(path), toPath(*backup), code);
  if (code) fs::copy_file(toPath(path), toPath(*backup), code);
  if (code) {
    *error = QObject::tr("cannot keep the old %1 while replacing it: %2")
                 .arg(QDir::toNativeSeparators(path), QString::fromStdString(code.message()));
    backup->clear();
    return false;
  }
  return true;
}

}  // namespace

FileSet::FileSet() = default;

FileSet::~FileSet() {
  for (auto& entry : entries_) {
    if (!entry->backup.isEmpty()) QFile::remove(entry->backup);
  }
}

QIODevice* FileSet::add(const QString& path, QString* error) {
  auto entry = std::make_unique<Entry>(path);
  if (!entry->file.open(QIODevice::WriteOnly)) {
    *error = QObject::tr("cannot write %1: %2")
                 .arg(QDir::toNativeSeparators(path), entry->file.errorString());
    return nullptr;
  }
  entries_.push_back(std::move(entry));
  return &entries_.back()->file;
}

bool FileSet::commit(QString* error) {
  for (auto& entry : entries_) {
    entry->existed = QFileInfo::exists(entry->file.fileName());
    if (entry->existed && !keepOld(entry->file.fileName(), &entry->backup, error)) return false;
  }
  for (auto& entry : entries_) {
    const QString path = entry->file.fileName();
    if (!entry->file.commit()) {
      *error = QObject::tr("cannot write %1: %2")
                   .arg(QDir::toNativeSeparators(path), entry->file.errorString());
      // Back to the files as they were: the old ones return, new ones go.
      for (auto& placed : entries_) {
        if (!placed->placed) continue;
        std::error_code code;
        const fs::path target = toPath(placed->file.fileName());
        if (placed->existed) {
          fs::rename(toPath(placed->backup), target, code);
          if (!code) placed->backup.clear();
        } else {
          fs::remove(target, code);
        }
      }
      return false;
    }
    entry->placed = true;
  }
  return true;
}
