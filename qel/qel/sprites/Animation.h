#pragma once

namespace qel {

// A timed action, made with new and shared by reference counting (see
// Animator): the animator that holds it calls begin once, step at every step
// after the start time, and finish once the duration has passed. Subclasses
// override begin, update and finish; step turns the time into a progress
// value for update. The constructor takes a delay, seconds from now; the
// animation keeps its start as an absolute time on the engine's clock
// (`clock`), the time that step's `now` and the members `start` and
// `lastStep` are in.
class Animation {
 public:
  // The clock that new animations take their start from: currentTime, unless
  // a test puts its own in (and puts it back afterwards).
  static double (*clock)();

  // An endless animation that starts `delay` seconds from now.
  explicit Animation(double delay);
  // An animation that starts `delay` seconds from now and lasts `duration`.
  Animation(double delay, double duration);
  virtual ~Animation() = default;

  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // Calls update with (now - start) / duration held to 0 .. 1, or with 0
  // when the duration is 0.
  virtual void step(double now);
  virtual void begin() {}
  // t: the progress, from 0 at the start to 1 at the end.
  virtual void update(double t) { (void)t; }
  virtual void finish() {}

  // "start: %f duration: %f stopsEvents: %d" on standard output; printLine
  // adds a line feed.
  void print() const;
  void printLine() const;

  // Set before the animation is added: while it is in an animator, that
  // animator's silenced listeners hear nothing.
  bool stopsEvents = false;
  // Never finishes by time.
  bool endless;
  // begin has been called.
  bool started = false;
  double lastStep;
  double start;
  double duration;
  // The number of holders; Animator::release destroys the animation at 0.
  int referenceCounter = 0;
};

}  // namespace qel
