#include "qel/parse/SeparatorLinks.h"

#include <cstddef>

namespace parse {

namespace {

bool isQuote(char c) {
  return c == '"' || c == '\'';
}

}  // namespace

// The scan keeps the same stack of open brackets and quotes as the parser's
// own scans: a quote outside a string always opens one, only the same quote
// (not escaped) closes it, and a closing bracket pops whatever is on top.
// Every position waiting for its next separator sits in the frame that was
// on top when it started waiting; when a frame is popped its waiters move
// down to the frame below, since a scan that started inside it has left it
// and now sees the outer level as its own.
SeparatorLinks::SeparatorLinks(const char* text, int start, int end)
    : start_(start), link_(static_cast<std::size_t>(end - start) + 1, kNone) {
  const int rootWaiter = end;
  frames_.push_back({0, kNone, kNone});
  wait(frames_.back(), rootWaiter);
  bool escaped = false;
  for (int i = start; i < end; ++i) {
    const char c = text[i];
    Frame& top = frames_.back();
    if (isQuote(top.open)) {
      if (escaped) {
        escaped = false;
        continue;
      }
      if (c == top.open) frames_.pop_back();  // quote frames never hold waiters
      escaped = c == '\\';
      continue;
    }
    switch (c) {
      case ',':
      case ':':
        resolve(top, i);
        wait(top, i);
        break;
      case '{':
      case '[':
      case '(':
        frames_.push_back({c, kNone, kNone});
        wait(frames_.back(), i);
        break;
      case '"':
      case '\'':
        frames_.push_back({c, kNone, kNone});
        break;
      case '}':
      case ']':
      case ')':
        if (frames_.size() > 1) {
          const Frame closed = top;
          frames_.pop_back();
          Frame& below = frames_.back();
          if (closed.head != kNone) {
            if (below.head == kNone) {
              below.head = closed.head;
            } else {
              link_[below.tail - start_] = closed.head;
            }
            below.tail = closed.tail;
          }
        }
        break;
      default:
        break;
    }
  }
  for (Frame& frame : frames_) resolve(frame, kNone);
  rootFirst_ = link_[rootWaiter - start_];
  frames_.clear();
}

void SeparatorLinks::wait(Frame& frame, int position) {
  link_[position - start_] = kNone;
  if (frame.head == kNone) {
    frame.head = position;
  } else {
    link_[frame.tail - start_] = position;
  }
  frame.tail = position;
}

void SeparatorLinks::resolve(Frame& frame, int separator) {
  for (int waiter = frame.head; waiter != kNone;) {
    const int following = link_[waiter - start_];
    link_[waiter - start_] = separator;
    waiter = following;
  }
  frame.head = frame.tail = kNone;
}

}  // namespace parse
