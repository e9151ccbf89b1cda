/*
 * Turns the font file named in a model into a family Qt can draw with, and remembers the outcome
 * per absolute path. face() resolves the name through path(), then compares the file's time and
 * size with the kept entry and runs load() when either differs. Failed loads are kept like good
 * ones, with their error text.
 */
#include "sheet/FontFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMap>
#include <QObject>
#include <QRawFont>
#include <mutex>

#include "sheet/Model.h"

namespace {

struct Loaded {
  QDateTime modified;
  qint64 size = -1;
  FontFile::Face face;
};

FontFile::Face load(const QString& path) {
  FontFile::Face face{path, {}, {}, {}};
  const QFileInfo info(path);
  if (!info.exists()) {
    face.error = QObject::tr("the font file %1 does not exist").arg(path);
    return face;
  }
  if (!info.isFile() || !info.isReadable()) {
    face.error = QObject::tr("the font file %1 cannot be read").arg(path);
    return face;
  }
  const int id = QFontDatabase::addApplicationFont(path);
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  // A collection (.ttc) holds several faces: the first is the one drawn,
  // as it is the one QRawFont reads.
  const QRawFont raw(path, 16);
  if (id < 0 || families.isEmpty() || !raw.isValid()) {
    face.error = QObject::tr("the font file %1 is not a font (TrueType, OpenType or a collection "
                             "of them)")
                     .arg(path);
    return face;
  }
  // The raw font's family wins when Qt registered it too; otherwise the first registered name is
  // taken, since that is one the font database can find.
  face.family = families.contains(raw.familyName()) ? raw.familyName() : families.first();
  face.styleName = raw.styleName();
  return face;
}

}  // namespace

QString FontFile::path(const Model& model) {
  if (model.fontFile.value.empty()) return QString();
  const QDir folder(model.documentFolder.empty() ? QDir::currentPath()
                                                 : QString::fromStdString(model.documentFolder));
  // An absolute name ignores the folder, and cleaning folds the dots: "../f.ttf" in /docs/a
  // becomes /docs/f.ttf.
  return QDir::cleanPath(folder.absoluteFilePath(QString::fromStdString(model.fontFile.value)));
}

FontFile::Face FontFile::face(const Model& model) {
  const QString file = path(model);
  if (file.isEmpty()) return Face{};
  static std::mutex guard;
  static QMap<QString, Loaded> loaded;
  const QFileInfo info(file);
  // Held through load(), so two threads asking for the same new file cannot both register it; the
  // second finds the entry.
  const std::lock_guard<std::mutex> lock(guard);
  auto kept = loaded.find(file);
  if (kept == loaded.end() || kept->modified != info.lastModified() || kept->size != info.size())
    kept = loaded.insert(file, Loaded{info.lastModified(), info.size(), load(file)});
  return kept->face;
}

QString FontFile::relativeTo(const Model& model, const QString& folder) {
  const QString file = path(model);
  return file.isEmpty() ? QString() : QDir(folder).relativeFilePath(file);
}
