// Runs the editor's test classes: all of them, or the one named as the
// first argument (further arguments go to QtTest).
#include <QApplication>
#include <QTest>
#include <cstring>

#include "CommandTest.h"
#include "DocumentTest.h"
#include "SheetTest.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  DocumentTest document;
  SheetTest sheet;
  CommandTest command;
  QObject* const suites[] = {&document, &sheet, &command};
  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  QStringList args = QApplication::arguments();
  if (only) args.removeAt(1);
  int failed = 0;
  bool ran = false;
  for (QObject* suite : suites) {
    if (only && std::strcmp(suite->metaObject()->className(), only) != 0) continue;
    ran = true;
    failed += QTest::qExec(suite, args);
  }
  return ran ? failed : 1;
}
