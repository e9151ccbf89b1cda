#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Work that follows changes, done once the window is idle after a burst of
// them: right away for work that took less than a frame the last time,
// after a pause of 300 ms in the changes for work that took longer, so
// that a drag over a large sheet does not stall on it.
class IdleJob : public QObject {
 public:
  IdleJob(std::function<void()> work, QObject* parent);

  // Asks for the work; requests before it runs make one run.
  void request();
  bool isPending() const { return timer_.isActive(); }

 private:
  void run();

  std::function<void()> work_;
  QTimer timer_;
};
