#include "sheet/ModelFile.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/FileWrite.h"
#include "sheet/Model.h"
#include "qel/parse/Checker.h"
#include "qel/parse/Finding.h"
#include "qel/parse/Node.h"

namespace {

// A model that counts the entries it reads under one of its own keys.
class CountingModel : public Model {
 public:
  // text: the text it is to read, which outlives it.
  CountingModel(const Model& model, std::string_view text) : Model(model), text_(text) {}

  void readEntry(const parse::Node& keyNode) override {
    for (const std::string& key : optionalKeys())
      if (key == keyNode.stringValue()) ++settingsRead;
    for (const Property& property : properties) {
      if (property.key == keyNode.stringValue()) {
        ++settingsRead;
        break;
      }
    }
    if (wrong.empty()) wrong = wrongSort(keyNode, text_);
    Model::readEntry(keyNode);
  }

  int settingsRead = 0;
  std::string wrong;  // the first value of the wrong sort

 private:
  std::string_view text_;
};

}  // namespace

bool ModelFile::read(Model& model, const QString& path, QString* error) {
  // A pipe would wait for a writer for ever, a device such as /dev/zero
  // never end; and no document is near the size of the largest one read.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    *error = info.isDir() ? QObject::tr("it is a folder")
                          : QObject::tr("it is not a regular file (a device, pipe or socket)");
    return false;
  }
  if (info.size() > kLargest) {
    *error = QObject::tr("it is %1 bytes, more than any font sheet (%2 bytes at most)")
                 .arg(info.size())
                 .arg(kLargest);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    *error = file.errorString();
    return false;
  }
  const std::string text = bytes.toStdString();
  CountingModel read(model, text);
  read.deserialize(text);
  if (read.settingsRead == 0) {
    *error = QObject::tr("no font-sheet settings found in it");
    return false;
  }
  // The forgiving reader passes over a fault and loses the settings around
  // it (a missing comma drops the value before it); a save would then write
  // the loss over the file.
  if (const std::vector<parse::Finding> faults = parse::Checker::check(text); !faults.empty()) {
    const parse::Finding& first = faults.front();
    *error = QObject::tr("line %1, column %2: %3")
                 .arg(first.line)
                 .arg(first.column)
                 .arg(QString::fromStdString(first.message));
    if (faults.size() > 1) *error += QObject::tr("; %1 faults in all").arg(faults.size());
    return false;
  }
  if (!read.wrong.empty()) {
    *error = QString::fromStdString(read.wrong);
    return false;
  }
  model = read;
  model.documentFolder = QFileInfo(path).absolutePath().toStdString();
  return true;
}

bool ModelFile::write(const Model& model, const QString& path, QString* error) {
  QSaveFile file(path);
  return write(model, file, error);
}

bool ModelFile::write(const Model& model, QSaveFile& file, QString* error) {
  const std::string text = model.serialize("");
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    *error = file.errorString();
    return false;
  }
  if (!FileWrite::all(file, text.data(), static_cast<qint64>(text.size()), error) ||
      !FileWrite::finish(file, error)) {
    // The caller may own the file object; cancelling makes sure that a later commit cannot replace
    // the old file with a partial one.
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    *error = file.errorString();
    return false;
  }
  return true;
}
