// A QtTest program whose one test skips, as a test of the editor's skips
// when what it needs is missing: CTest must report it as not run.
#include <QObject>
#include <QTest>

class SkipProbe : public QObject {
  Q_OBJECT

 private slots:
  void skips() { QSKIP("what this test needs is not here"); }
};

QTEST_APPLESS_MAIN(SkipProbe)
#include "SkipProbe.moc"
