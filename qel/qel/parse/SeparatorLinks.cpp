#include "qel/parse/SeparatorLinks.h"

#include <array>

#include "qel/parse/SpaceRun.h"

namespace parse {

namespace {

bool isQuote(char c) {
  return c == '"' || c == '\'';
}

// The characters that change the scan's state outside quoted strings.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (const unsigned char c : {',', ':', '{', '[', '(', '}', ']', ')', '"', '\''}) {
    special[c] = true;
  }
  return special;
}();

}  // namespace

// The scan keeps the same stack of open brackets and quotes as the parser's
// own scans: a quote outside a string always opens one, only the same quote
// (not escaped) closes it, and a closing bracket pops whatever is on top.
// Every event waiting for its next separator sits in the frame that was on
// top when it started waiting; when a frame is popped its waiters move down
// to the frame below, since a scan that started inside it has left it and
// now sees the outer level as its own.
SeparatorLinks::SeparatorLinks(const char* text, int start, int end) {
  events_.reserve(static_cast<unsigned>(end - start) / 8);
  const int rootWaiter = 0;
  Frame root{0, kNone, kNone};
  frames_.push_back(root);
  Frame* top = &frames_.back();
  events_.push_back({start - 1, kNone});
  wait(*top, rootWaiter);
  for (int i = start; i < end; ++i) {
    if (isQuote(top->open)) {
      const char quote = top->open;
      while (i < end && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
      if (i >= end) break;
      frames_.pop_back();
      top = &frames_.back();
      continue;
    }
    while (i < end && !kSpecial[static_cast<unsigned char>(text[i])]) {
      i = text[i] == ' ' ? SpaceRun::skip(text, i, end) : i + 1;
    }
    if (i == end) break;
    const char c = text[i];
    switch (c) {
      case ',':
      case ':': {
        const int event = static_cast<int>(events_.size());
        events_.push_back({i, kNone, c == ':'});
        resolve(*top, event);
        wait(*top, event);
        break;
      }
      case '{':
      case '[':
      case '(': {
        const int event = static_cast<int>(events_.size());
        events_.push_back({i, kNone});
        frames_.push_back({c, kNone, kNone});
        top = &frames_.back();
        wait(*top, event);
        break;
      }
      case '"':
      case '\'':
        frames_.push_back({c, kNone, kNone});
        top = &frames_.back();
        break;
      default:  // a closing bracket
        if (frames_.size() > 1) {
          const Frame closed = *top;
          frames_.pop_back();
          top = &frames_.back();
          if (closed.head != kNone) {
            if (top->head == kNone) {
              top->head = closed.head;
            } else {
              events_[top->tail].link = closed.head;
            }
            top->tail = closed.tail;
          }
        }
        break;
    }
  }
  for (Frame& frame : frames_) resolve(frame, kNone);
  first_ = events_[rootWaiter].link;
  frames_.clear();
}

void SeparatorLinks::wait(Frame& frame, int event) {
  if (frame.head == kNone) {
    frame.head = event;
  } else {
    events_[frame.tail].link = event;
  }
  frame.tail = event;
}

void SeparatorLinks::resolve(Frame& frame, int separator) {
  for (int waiter = frame.head; waiter != kNone;) {
    const int following = events_[waiter].link;
    events_[waiter].link = separator;
    waiter = following;
  }
  frame.head = frame.tail = kNone;
}

}  // namespace parse
