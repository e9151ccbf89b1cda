#pragma once

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "window/Document.h"
#include "window/NumberBox.h"
#include "window/TextBox.h"
#include "window/TextView.h"

// A shown, active document window for a test; deleted without questions at
// the end of the test.
struct Window {
  Window() : Window(new Document) {}
  // `d` may be null, for a document that failed to open.
  explicit Window(Document* d) : doc(d) {
    if (!doc) return;
    doc->show();
    doc->activateWindow();
    if (!QTest::qWaitForWindowActive(doc)) qWarning("the test window did not become active");
  }
  ~Window() {
    if (doc) {
      doc->setWindowModified(false);
      delete doc;
    }
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The text field of a setting: a line edit, or the one inside a number box.
  QLineEdit* field(const char* name) const {
    if (auto* box = doc->findChild<NumberBox*>(name)) return box->edit();
    return doc->findChild<QLineEdit*>(name);
  }
  // The sheet's text.
  TextBox* text() const { return doc->findChild<TextBox*>("textTextField"); }
  // The widget that takes the setting's keys: the number box itself.
  QWidget* control(const char* name) const {
    if (auto* box = doc->findChild<NumberBox*>(name)) return box;
    if (auto* box = doc->findChild<TextBox*>(name)) return box;
    return field(name);
  }
  // What the setting's field shows.
  QString shown(const char* name) const {
    if (auto* box = doc->findChild<TextBox*>(name)) return box->text();
    return field(name)->text();
  }
  QCheckBox* box(const char* name) const { return doc->findChild<QCheckBox*>(name); }
  // Types `text` into the field and presses Return, as a user does.
  void enter(const char* name, const QString& text) const {
    QWidget* c = control(name);
    c->setFocus(Qt::MouseFocusReason);
    if (auto* box = qobject_cast<TextBox*>(c)) box->selectAll();
    else field(name)->selectAll();
    QTest::keyClicks(c, text);
    QTest::keyClick(c, Qt::Key_Return);
  }
  // Clicks into the field and leaves it with Tab, typing nothing.
  void tabThrough(const char* name) const {
    QWidget* c = control(name);
    QTest::mouseClick(c, Qt::LeftButton);
    QTest::keyClick(c, Qt::Key_Tab);
  }
  const Model& model() const { return doc->model(); }

  QPointer<Document> doc;
};

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
