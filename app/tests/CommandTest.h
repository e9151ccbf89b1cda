#pragma once

#include <QObject>

// The headless command `fontsheet --export OUT.png DOCUMENT`, run as a
// separate process without a display.
class CommandTest : public QObject {
  Q_OBJECT

 private slots:
  void exportsWithoutDisplay();
  void failuresExitNonZero_data();
  void failuresExitNonZero();
};
