/*
 * Keeps an editable string in whole UTF-8 characters, so that the limit, typing and erasing all
 * count code points, not bytes. Typed text and control bytes arrive through separate methods that
 * share the one string. Reading and writing both let the base class handle its own keys first.
 */
#include "qel/sprites/TextInput.h"

#include <algorithm>

#include "qel/core/Literals.h"
#include "qel/core/Utf8.h"
#include "qel/parse/Node.h"
#include "qel/sprites/DeferredDeletion.h"

namespace qel {

namespace {

// Counts every byte that is not a continuation byte (10xxxxxx): "é", bytes C3 A9, counts once.
std::size_t codePoints(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

TextInput::TextInput() {
  type = "TextInput";
  showCursor = true;
}

void TextInput::readEntry(const parse::Node& keyNode) {
  Text::readEntry(keyNode);
  const std::string_view key = keyNode.stringValue();
  const parse::Node& value = *keyNode.valueNode();
  if (key == "maxLength")
    maxLength = value.intValue();
  else if (key == "clearOnReturn")
    clearOnReturn = value.intValue() != 0;
}

std::string TextInput::bodyText(const std::string& indent) const {
  std::string lines;
  if (maxLength != 0) lines += entryLine(indent, "maxLength", std::to_string(maxLength));
  if (!clearOnReturn) lines += entryLine(indent, "clearOnReturn", "0");
  return appendEntries(Text::bodyText(indent), lines);
}

void TextInput::text(const std::string& utf8) {
  // A negative maxLength becomes 0 and so means no limit too.
  const auto limit = static_cast<std::size_t>(std::max(maxLength, 0));
  // Characters are never more than bytes: counting those typed so far, a
  // walk through all of them, is only needed close to the limit.
  std::size_t room = limit == 0 || s.size() + utf8.size() <= limit
                         ? utf8.size()
                         : limit - std::min(limit, codePoints(s));
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  // With limit 5 and "abc" held, typing "défg" leaves room for 2, so "dé" is added.
  while (p < end && room > 0) {
    int length = 1;
    // Only whole characters: what cannot be decoded is dropped.
    if (decodeUtf8(p, end, &length) >= 0) {
      s.append(p, length);
      --room;
    }
    p += length;
  }
}

void TextInput::keyboard(unsigned char key) {
  if (key == '\b' || key == 127) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // The loop took the continuation bytes; this takes the lead byte.
    if (!s.empty()) s.pop_back();
  } else if (key == '\r' || key == '\n') {
    submitted = s;
    if (onReturn) {
      // Keeps this node's memory until the scope ends, so deleted() can still be asked after the
      // handler deletes it.
      DeferredDeletion holdBack;
      onReturn(*this);
      if (deleted()) return;
    }
    if (clearOnReturn) s.clear();
  }
}

}  // namespace qel
