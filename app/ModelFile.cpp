/*
 * Moves a model between memory and a file as serialized text, reporting failure through the error
 * string.
 */
#include "ModelFile.h"

#include <QFile>
#include <QSaveFile>
#include <string>

#include "Model.h"

bool ModelFile::read(Model& model, const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  // readAll returns what it got even after an error, so the model is touched only once this check
  // passes.
  if (file.error() != QFileDevice::NoError) {
    *error = file.errorString();
    return false;
  }
  model.deserialize(bytes.toStdString());
  return true;
}

bool ModelFile::write(const Model& model, const QString& path, QString* error) {
  const std::string text = model.serialize("");
  QSaveFile file(path);
  // QSaveFile replaces the target only at commit, so an earlier failure leaves the old file.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    *error = file.errorString();
    return false;
  }
  return true;
}
