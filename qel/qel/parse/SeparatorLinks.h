#pragma once

#include <vector>

namespace parse {

// The separators that each scan of the parser would find, computed in one
// pass over a range of text.
//
// The parser looks for "," and ":" outside brackets and quotes in the range
// it is given, and again inside every bracket node it builds. All of those
// scans start where the scan of the whole range has only brackets (no
// quote) open, and from there a scan that has found a separator goes on
// exactly like a fresh scan started after it. So each separator has one
// well-defined successor, and each opening bracket one first separator of
// the scan of its inside: the separators of any scan form a linked list,
// walked in time linear in its length whatever the nesting depth.
//
// Separators and opening brackets outside quotes are numbered in text
// order ("events"). Only white space can stand between a separator and the
// bracket that opens the next element, so that bracket is the next event.
class SeparatorLinks {
 public:
  static constexpr int kNone = -1;

  // Scans [start, end) of text.
  SeparatorLinks(const char* text, int start, int end);

  // The first separator found by a scan of the whole range, or kNone.
  int first() const { return first_; }
  // The position in the text of an event.
  int position(int event) const { return events_[event].position; }
  // For a separator: whether it is a ":" (else a ","), without reading the
  // text again.
  bool isColon(int separator) const { return events_[separator].colon; }
  // For an opening bracket: the first separator found by a scan starting
  // just after it, or kNone.
  int firstInside(int bracket) const { return events_[bracket].link; }
  // For a separator: the next separator found by any scan that found it,
  // or kNone.
  int next(int separator) const { return events_[separator].link; }

 private:
  struct Event {
    int position;
    int link;  // until resolved: the next event waiting in the same frame
    bool colon = false;
  };
  struct Frame {
    char open;
    int head;  // events waiting for a separator, linked through Event::link
    int tail;
  };

  void wait(Frame& frame, int event);
  void resolve(Frame& frame, int separator);

  int first_ = kNone;
  std::vector<Event> events_;
  std::vector<Frame> frames_;
};

}  // namespace parse
