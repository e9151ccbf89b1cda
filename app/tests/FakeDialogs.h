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
  // With keepColor, OK pressed without a change: the colour dialog hands
  // back the colour it was given, in its own 8 bits per component.
  QColor color(QWidget*, const QColor& initial, const QString&) override {
    return keepColor ? QColor::fromRgba(initial.rgba()) : chosenColor;
  }
  Answer askToSave(QWidget*, const QString& name) override {
    askedToSave << name;
    return answer;
  }
  bool confirm(QWidget*, const QString& question, const QString&) override {
    confirmations << question;
    return confirmAnswer;
  }
  void showError(QWidget*, const QString& message) override { errors << message; }

  QString fileName;
  QColor chosenColor;
  bool keepColor = false;
  Answer answer = Answer::Cancel;
  bool confirmAnswer = false;
  QStringList proposedNames;
  QStringList askedToSave;
  QStringList confirmations;
  QStringList errors;
};
