#pragma once

#include <QStringList>

#include "Dialogs.h"

// Answers the editor's questions from prepared values and records what was
// asked; installed for the lifetime of the object.
class FakeDialogs : public Dialogs {
 public:
  FakeDialogs() { Dialogs::install(this); }
  ~FakeDialogs() override { Dialogs::install(nullptr); }

  QString openFileName(QWidget*, const QString&) override { return fileName; }
  QString saveFileName(QWidget*, const QString&, const QString& proposed, const QString&) override {
    proposedNames << proposed;
    return fileName;
  }
  QColor color(QWidget*, const QColor&, const QString&) override { return chosenColor; }
  Answer askToSave(QWidget*, const QString& name) override {
    askedToSave << name;
    return answer;
  }
  void showError(QWidget*, const QString& message) override { errors << message; }

  QString fileName;
  QColor chosenColor;
  Answer answer = Answer::Cancel;
  QStringList proposedNames;
  QStringList askedToSave;
  QStringList errors;
};
