#include "export/FileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryFile>
#include <algorithm>
#include <climits>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "sheet/FileWrite.h"

namespace fs = std::filesystem;

struct FileSet::Entry {
  QString path;
  QTemporaryFile file;
  QString backup;  // the old file's content while the set is committed
  bool existed = false;
  bool placed = false;
};

namespace {

fs::path toPath(const QString& path) {
  return fs::path(QFile::encodeName(path).toStdString());
}

QString failure(const QString& path, const QString& cause) {
  return QObject::tr("cannot write %1: %2").arg(QDir::toNativeSeparators(path), cause);
}

// A name of its own beside `path`, ".name.<tag>-XXXXXX", reserved by a
// file made there; empty, with `error` set, when none can be made.
QString besideName(const QString& path, const char* tag, QTemporaryFile& file, QString* error) {
  const QString name =
      QStringLiteral(".%1.%2-XXXXXX").arg(QFileInfo(path).fileName(), QLatin1String(tag));
  // Qt gives no reason when the system refuses so long a name.
  if (const qsizetype bytes = QFile::encodeName(name).size(); bytes > NAME_MAX) {
    *error = failure(path, QObject::tr("its name is too long: the file written first beside it "
                                       "adds %1 bytes to it, and the system takes names of %2 "
                                       "bytes at most")
                               .arg(bytes - QFile::encodeName(QFileInfo(path).fileName()).size())
                               .arg(NAME_MAX));
    return QString();
  }
  file.setFileTemplate(QFileInfo(path).dir().filePath(name));
  // Unbuffered, so that a failed write is seen with the system's reason
  // (see FileWrite).
  if (static_cast<QFile&>(file).open(QIODevice::ReadWrite | QIODevice::Unbuffered))
    return file.fileName();
  *error = failure(path, file.errorString());
  return QString();
}

// The file that writing `path` replaces: the one a symbolic link (or a chain
// of them) leads to, so that the link stays a link and its target is what
// changes, as QSaveFile does for a document.
QString throughLinks(const QString& path) {
  if (!QFileInfo(path).isSymLink()) return path;
  std::error_code code;
  const fs::path target = fs::weakly_canonical(toPath(path), code);
  return code ? path : QFile::decodeName(QByteArray::fromStdString(target.string()));
}

// What a file newly made by the program gets: all but the umask's bits.
QFileDevice::Permissions newFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const mode_t mode = 0666 & ~mask;
  QFileDevice::Permissions permissions;
  const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
      {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
      {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
      {S_IRGRP, QFileDevice::ReadGroup},
      {S_IWGRP, QFileDevice::WriteGroup},
      {S_IROTH, QFileDevice::ReadOther},
      {S_IWOTH, QFileDevice::WriteOther}};
  for (const auto& [bit, permission] : bits) {
    if (mode & bit) permissions |= permission;
  }
  return permissions;
}

// A second name for the file at `path`, so that the old content survives
// its replacement until the whole set is in place. A hard link costs
// nothing; where there are none, a copy.
bool keepOld(const QString& path, QString* backup, QString* error) {
  QTemporaryFile reserve;
  *backup = besideName(path, "old", reserve, error);
  if (backup->isEmpty()) return false;
  // The name only was wanted: the link takes its place.
  reserve.setAutoRemove(false);
  reserve.close();
  std::error_code code;
  fs::remove(toPath(*backup), code);
  fs::create_hard_link(toPath(path), toPath(*backup), code);
  if (code) fs::copy_file(toPath(path), toPath(*backup), code);
  if (!code) return true;
  *error = QObject::tr("cannot keep the old %1 while replacing it: %2")
               .arg(QDir::toNativeSeparators(path), QString::fromStdString(code.message()));
  backup->clear();
  return false;
}

// Flushes every file to disk at once: syncs that run side by side end in
// one commit of the file system's journal instead of one each.
// Returns 0, or the error number of the first that failed.
int syncAll(const std::vector<int>& handles) {
  std::vector<int> errors(handles.size());
  std::vector<std::thread> syncs;
  for (std::size_t i = 0; i < handles.size(); ++i)
    syncs.emplace_back([&, i] { errors[i] = ::fsync(handles[i]) == 0 ? 0 : errno; });
  for (std::thread& sync : syncs) sync.join();
  const auto failed = std::find_if(errors.begin(), errors.end(), [](int e) { return e != 0; });
  return failed == errors.end() ? 0 : *failed;
}

}  // namespace

FileSet::FileSet() = default;

FileSet::~FileSet() {
  for (auto& entry : entries_) {
    if (!entry->backup.isEmpty()) QFile::remove(entry->backup);
  }
}

QIODevice* FileSet::add(const QString& path, QString* error) {
  auto entry = std::make_unique<Entry>();
  entry->path = throughLinks(path);
  // Replacing it would fail only at the commit, with a reason that names no folder.
  if (QFileInfo(entry->path).isDir()) {
    *error = failure(path, QObject::tr("it is a folder"));
    return nullptr;
  }
  if (besideName(path, "new", entry->file, error).isEmpty()) return nullptr;
  entries_.push_back(std::move(entry));
  return &entries_.back()->file;
}

bool FileSet::commit(QString* error) {
  std::vector<int> handles;
  for (auto& entry : entries_) {
    QTemporaryFile& file = entry->file;
    entry->existed = QFileInfo::exists(entry->path);
    const auto permissions =
        entry->existed ? QFile::permissions(entry->path) : newFilePermissions();
    QString cause;
    if (!FileWrite::finish(file, &cause, false)) {
      *error = failure(entry->path, cause);
      return false;
    }
    if (!file.setPermissions(permissions)) {
      *error = failure(entry->path, file.errorString());
      return false;
    }
    handles.push_back(file.handle());
  }
  if (const int failed = syncAll(handles)) {
    *error = QObject::tr("cannot write the files of %1: %2")
                 .arg(QDir::toNativeSeparators(entries_.front()->path),
                      QString::fromLocal8Bit(std::strerror(failed)));
    return false;
  }
  for (auto& entry : entries_) {
    if (entry->existed && !keepOld(entry->path, &entry->backup, error)) return false;
  }
  for (auto& entry : entries_) {
    std::error_code code;
    fs::rename(toPath(entry->file.fileName()), toPath(entry->path), code);
    if (code) {
      *error = failure(entry->path, QString::fromStdString(code.message()));
      // Back to the files as they were: the old ones return, new ones go.
      for (auto& placed : entries_) {
        if (!placed->placed) continue;
        const fs::path target = toPath(placed->path);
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
    entry->file.setAutoRemove(false);
  }
  return true;
}
