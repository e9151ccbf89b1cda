#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "window/Dialogs.h"

// Answers the editor's questions from prepared values and records what was
// asked; installed for the lifetime of the object.
class FakeDialogs : public Dialogs {
 public:
  FakeDialogs() { Dialogs::install(this); }
  ~FakeDialogs() override { Dialogs::install(nullptr); }

  QString openFileName(QWidget*, const QString&) override { return fileName; }
  QStringList openFiles(QWidget*, const QString&, const QString&, bool) override {
    return chosenFiles;
  }
  QString folder(QWidget*, const QString&) override { return chosenFolder; }
  QString saveFileName(QWidget*, const QString&, const QString& proposed, const QString&) override {
    proposedNames << proposed;
    return fileName;
  }
  QString exportFileName(QWidget*, const QString& proposed, const QString&,
                         ExportChoice* choice) override {
    proposedNames << proposed;
    offeredChoices << *choice;
    if (exportChoice) *choice = *exportChoice;
    return fileName;
  }
  bool exportSettings(QWidget*, ExportChoice* choice) override {
    offeredChoices << *choice;
    if (!exportChoice) return false;
    *choice = *exportChoice;
    return true;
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
  void showInformation(QWidget*, const QString& title, const QString& text) override {
    information << title + QStringLiteral(": ") + text;
  }

  QString fileName;
  QStringList chosenFiles;
  QString chosenFolder;
  QColor chosenColor;
  bool keepColor = false;
  Answer answer = Answer::Cancel;
  bool confirmAnswer = false;
  // What the export dialog's and the Export Settings dialog's options are
  // set to; as offered when unset (the Export Settings dialog is then
  // cancelled).
  std::optional<ExportChoice> exportChoice;
  QStringList proposedNames;
  QList<ExportChoice> offeredChoices;
  QStringList askedToSave;
  QStringList confirmations;
  QStringList errors;
  QStringList information;
};
