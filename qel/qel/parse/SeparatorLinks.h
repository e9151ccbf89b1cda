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
// the scan of its inside. Both are recorded here as positions, making the
// separators of any scan a linked list that is walked in time linear in its
// length, whatever the nesting depth.
class SeparatorLinks {
 public:
  static constexpr int kNone = -1;

  // Scans [start, end) of text. Positions are indexes into text.
  SeparatorLinks(const char* text, int start, int end);

  // The first separator found by a scan of the whole range, or kNone.
  int first() const { return rootFirst_; }
  // For a "{", "[" or "(" at position, that is not inside a quoted string:
  // the first separator found by a scan starting just after it.
  int firstInside(int position) const { return link_[position - start_]; }
  // For a separator: the next separator found by any scan that found it.
  int next(int separator) const { return link_[separator - start_]; }

 private:
  struct Frame {
    char open;
    int head;  // chain of positions waiting for a separator, linked through link_
    int tail;
  };

  void wait(Frame& frame, int position);
  void resolve(Frame& frame, int separator);

  int start_;
  int rootFirst_ = kNone;
  std::vector<int> link_;
  std::vector<Frame> frames_;
};

}  // namespace parse
