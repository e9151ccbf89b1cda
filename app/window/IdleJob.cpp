/*
 * Runs the work from a single-shot timer that each request restarts, and times every run to choose
 * the delay for later requests.
 */
#include "window/IdleJob.h"

#include <QElapsedTimer>

IdleJob::IdleJob(std::function<void()> work, QObject* parent)
    : QObject(parent), work_(std::move(work)) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &IdleJob::run);
}

void IdleJob::request() {
  timer_.start();
}

void IdleJob::run() {
  QElapsedTimer clock;
  clock.start();
  work_();
  timer_.setInterval(clock.elapsed() > 16 ? 300 : 0);
}
