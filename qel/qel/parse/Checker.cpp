#include "qel/parse/Checker.h"

#include <algorithm>
#include <string>

namespace parse {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

bool isSpecial(char c) {
  return std::string_view("{}[](),:'\"").find(c) != std::string_view::npos;
}

char opening(char closing) {
  return closing == '}' ? '{' : closing == ']' ? '[' : '(';
}

int kind(char bracket) {
  return bracket == '{' || bracket == '}' ? 0 : bracket == '[' || bracket == ']' ? 1 : 2;
}

std::string quoted(char c) {
  return std::string("'") + c + "'";
}

// Line and column of each offset, from the offsets where lines start.
class Lines {
 public:
  explicit Lines(std::string_view text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') starts_.push_back(i + 1);
  }

  Finding at(std::size_t offset, std::string message) const {
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const std::size_t line = next - starts_.begin();
    return {static_cast<int>(line), static_cast<int>(offset - *(next - 1) + 1), std::move(message)};
  }

  std::string where(std::size_t offset) const {
    const Finding place = at(offset, "");
    return std::to_string(place.line) + ":" + std::to_string(place.column);
  }

 private:
  std::vector<std::size_t> starts_;
};

}  // namespace

std::vector<Finding> Checker::check(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  // The reader skips it too; editors show no column for it.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Checker checker(text);
  checker.run();
  return std::move(checker.findings_);
}

// Findings are gathered with their offsets in the text and turned into lines
// and columns at the end, in one pass over the text.
void Checker::run() {
  std::vector<std::pair<std::size_t, std::string>> faults;
  const Lines lines(text_);
  auto add = [&](std::size_t at, std::string message) {
    faults.emplace_back(at, std::move(message));
  };

  std::size_t first = std::string_view::npos;
  bool afterValue = false;
  bool ended = false;
  // A value begins here: the one before it wants a separator in between.
  auto valueStarts = [&] {
    if (afterValue) add(pos_, "missing ',' or ':' before this value");
    if (first == std::string_view::npos) first = pos_;
  };

  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (isSpace(c)) {
      ++pos_;
      continue;
    }
    if (ended) {
      add(pos_, "text after the end of the description");
      break;
    }
    if (c == ',' || c == ':') {
      afterValue = false;
      ++pos_;
    } else if (c == '{' || c == '[' || c == '(') {
      valueStarts();
      ++openOfKind_[kind(c)];
      open_.push_back({c, pos_++});
      afterValue = false;
    } else if (c == '}' || c == ']' || c == ')') {
      if (open_.empty()) {
        add(pos_, quoted(c) + " closes nothing: no bracket is open here");
        ++pos_;
        continue;
      }
      // Looked for only when one is open: a run of closers that match
      // nothing would otherwise search the whole stack each.
      auto match = openOfKind_[kind(c)] == 0
                       ? open_.rend()
                       : std::find_if(open_.rbegin(), open_.rend(),
                                      [&](const Open& o) { return o.bracket == opening(c); });
      if (match == open_.rend()) {
        // Nothing open of its kind: it ends the innermost list, as the reader
        // takes it.
        add(pos_, quoted(c) + " closes the " + quoted(open_.back().bracket) + " at " +
                      lines.where(open_.back().at));
        match = open_.rbegin();
      }
      for (auto inner = open_.rbegin(); inner != match; ++inner)
        add(inner->at, quoted(inner->bracket) + " is never closed: the " + quoted(c) + " at " +
                           lines.where(pos_) + " closes the " + quoted(match->bracket) +
                           " around it");
      const std::size_t openedAt = match->at;
      for (auto closed = match.base() - 1; closed != open_.end(); ++closed)
        --openOfKind_[kind(closed->bracket)];
      open_.erase(match.base() - 1, open_.end());
      ended = open_.empty() && openedAt == first;
      afterValue = true;
      ++pos_;
    } else if (c == '"' || c == '\'') {
      valueStarts();
      const std::size_t start = pos_;
      if (!skipString()) {
        // The rest of the text is inside the string: nothing after it counts.
        add(start, "string never closed: its closing " + quoted(c) + " is missing");
        open_.clear();
        break;
      }
      afterValue = true;
    } else {
      valueStarts();
      skipWord();
      afterValue = true;
    }
  }
  for (const Open& o : open_) add(o.at, quoted(o.bracket) + " is never closed");

  std::stable_sort(faults.begin(), faults.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [at, message] : faults) findings_.push_back(lines.at(at, std::move(message)));
}

bool Checker::skipString() {
  const char quote = text_[pos_++];
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    // The escaped character is passed over unread, so an escaped quote does not end the string. A
    // backslash ending the text leaves pos_ one past its size, and run then stops.
    if (c == '\\')
      ++pos_;
    else if (c == quote)
      return true;
  }
  return false;
}

// run calls this only on a character that is neither space nor special, so it moves at least one
// forward.
void Checker::skipWord() {
  while (pos_ < text_.size() && !isSpace(text_[pos_]) && !isSpecial(text_[pos_])) ++pos_;
}

}  // namespace parse
