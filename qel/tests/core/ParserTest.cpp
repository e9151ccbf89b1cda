#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ReferenceParser.h"
#include "TreeText.h"
#include "qel/parse/Node.h"
#include "qel/parse/OnePass.h"

namespace {

using parse::Node;

// A compact picture of a tree: i5 (int), d-2.5/-2 (double/its int), 'x'
// (string), _ (Untyped), {..} [..] (..) lists, _<..> an Untyped node with
// children, and =v for a value node.
std::string shape(const Node& node) {
  std::string out;
  char number[64];
  switch (node.kind()) {
    case Node::IntLiteral:
      std::snprintf(number, sizeof number, "i%d", node.intValue());
      out = number;
      break;
    case Node::DoubleLiteral:
      std::snprintf(number, sizeof number, "d%g/%d", node.doubleValue(), node.intValue());
      out = number;
      break;
    case Node::StringLiteral:
      out = "'" + std::string(node.stringValue()) + "'";
      break;
    default:
      break;
  }
  const char* brackets[] = {"<>", "", "", "", "{}", "[]", "()"};
  if (node.kind() == Node::Untyped) {
    out = node.children().empty() ? "_" : "_<";
  } else if (node.kind() >= Node::BraceList) {
    out = brackets[node.kind()][0];
  }
  for (size_t i = 0; i < node.children().size(); ++i) {
    if (i) out += ' ';
    out += shape(*node.children()[i]);
  }
  if (node.kind() >= Node::BraceList || !node.children().empty()) out += brackets[node.kind()][1];
  if (node.valueNode()) out += "=" + shape(*node.valueNode());
  return out;
}

std::string shapeOf(const std::string& text) {
  return shape(Node(text.c_str()));
}

struct TreeCase {
  const char* text;
  const char* tree;
};

TEST(ParserTest, TextsGiveTheirTrees) {
  // Some rules behind the table: empty parts between separators vanish, so [1,,2,] has two
  // elements. An unreadable part stays as _ beside others, but alone in its brackets it leaves the
  // list empty: [ a ] gives [] and [ a, b ] gives [_ _]. A colon with nothing before it has no key
  // to serve, so its value becomes an ordinary child.
  const TreeCase cases[] = {
      {"", "_"},
      {" \t\r\n", "_"},
      {"{ }", "{}"},
      {"{ 5 }", "{i5}"},
      {"[ \"x\" ]", "['x']"},
      {"[1,,2,]", "[i1 i2]"},
      {"( 1, [2, 3], {\"k\":4} )", "(i1 [i2 i3] {'k'=i4})"},
      {"\"a\\\"b\"", "'a\"b'"},
      {"'it\\'s'", "'it's'"},
      {"'\\t\\r\\n\\q\\\\'", "'\t\r\nq\\'"},
      {"abc", "_"},
      {"1 2", "_"},
      {"1e5", "_"},
      {"+1", "_"},
      {"{\"a\": (1 2)}", "{'a'=()}"},
      {"\"a\" : 1, \"b\" : 2", "_<'a'=i1 'b'=i2>"},
      {"\"a\" : 1 : 2", "_<'a'=i1=i2>"},
      {"a, b : c", "_<_ _=_>"},
      {": 1", "_<i1>"},
      {"-7", "i-7"},
      {"-2.5", "d-2.5/-2"},
      {"-", "i0"},
      {".", "d0/0"},
      {"1.2.3", "d1.2/1"},
      {"2-3", "i2"},
      {"'", "''"},
      {"{\n  \"type\" : \"X\",\n}", "{'type'='X'}"},
      {"[ a ]", "[]"},
      {"[ a, b ]", "[_ _]"},
      {"{{1}}", "{{i1}}"},
      {"[1 : 2]", "[i1=i2]"},
      {"[\"a,b:c\", '[', \"}\"]", "['a,b:c' '[' '}']"},
      {"[1, 2}", "_"},
      {"[1, 2", "_"},
      {"\"open", "_"},
      {"]", "_"},
      {"] , [1]", "_<_ [i1]>"},
      {"[],1]", "_<[] _>"},
      {"{],1}", "_<_ _>"},
      {"[{],1}]", "[_ _]"},
      {"[\"\\\"],1\"]", "['\"],1']"},
      {"99999999999", "i2147483647"},
      {"-99999999999", "i-2147483648"},
      {"123456789012.5", "d1.23457e+11/2147483647"},
  };
  for (const TreeCase& c : cases) EXPECT_EQ(shapeOf(c.text), c.tree) << "text: " << c.text;
}

TEST(ParserTest, NodesRecordTheirRanges) {
  const std::string text = "  { \"k\" : [ 1 ] }  ";
  const Node root(text.c_str());
  EXPECT_EQ(root.start(), 0);
  EXPECT_EQ(root.end(), static_cast<int>(text.size()));
  EXPECT_EQ(root.kind(), Node::BraceList);
  const Node& key = *root.children()[0];
  EXPECT_EQ(text.substr(key.start(), key.end() - key.start()), "\"k\"");
  const Node& value = *key.valueNode();
  EXPECT_EQ(text.substr(value.start(), value.end() - value.start()), "[ 1 ]");
  EXPECT_EQ(value.children()[0]->start(), 12);
}

TEST(ParserTest, ParsesUpToTheZeroByteOrTheRangeGiven) {
  // The explicit length keeps the zero byte and what follows it in the string.
  const std::string text("[1,\0,2] 345", 11);
  // Without a range the text ends at the zero byte, leaving the unclosed "[1,". With the range 0
  // to 7 the zero byte is just an unreadable element between 1 and 2.
  EXPECT_EQ(shape(Node(text.c_str())), "_");
  EXPECT_EQ(shape(Node(text.data(), 0, 7)), "[i1 _ i2]");
  // The number ends with the range even where the text goes on.
  EXPECT_EQ(shape(Node(text.data(), 8, 10)), "i34");
  EXPECT_EQ(shape(Node(text.data(), 5, 5)), "_");
}

// As JSON readers do: some editors begin every file with a byte-order mark.
TEST(ParserTest, SkipsALeadingByteOrderMark) {
  const std::string text = "\xEF\xBB\xBF{ \"type\" : \"World\", \"n\" : [ 1 ] }";
  const Node root(text.c_str());
  EXPECT_EQ(shape(root), shape(Node(text.c_str() + 3)));
  EXPECT_EQ(parse::findType(root), "World");
  EXPECT_EQ(root.start(), 3);
  EXPECT_EQ(parse::findType(Node(text.data(), 0, static_cast<int>(text.size()))), "World");
  // Only at the start: elsewhere it is text like any other.
  EXPECT_EQ(shape(Node("[ 1, \xEF\xBB\xBF ]")), shape(Node("[ 1, x ]")));
}

TEST(ParserTest, FindTypeTakesTheFirstTypeWithAValue) {
  const struct {
    // A "type" without a value is passed over in favour of a later one, and a value that is no
    // string gives an empty result.
    const char* text;
    const char* type;
  } cases[] = {
      {"{ \"name\" : \"ok\", \"type\" : \"Button\" }", "Button"},
      {"{ \"name\" : \"Button\" }", ""},
      {"{ \"type\", \"type\" : 'Later' }", "Later"},
      {"{ \"type\" : 5 }", ""},
      {"5", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(parse::findType(Node(c.text)), c.type) << c.text;
}

// The one-pass parser against the literal two-phase rules on many small
// texts made of the characters that matter.
TEST(ParserTest, AgreesWithTheReferenceOnRandomTexts) {
  const std::string alphabet = "{}[](),:'\"\\ \n-.09ab\xff";
  const std::string indent(9, ' ');  // long runs of spaces are skipped word-wise
  std::mt19937 random(12345);
  for (int round = 0; round < 60000; ++round) {
    // One round in ten may be longer, up to 60 characters, to allow deeper nesting; the others
    // stay at 16 or fewer, which keeps a failing text easy to read.
    const int length = std::uniform_int_distribution<int>(0, round % 10 == 0 ? 60 : 16)(random);
    std::string text;
    while (static_cast<int>(text.size()) < length) {
      // The upper bound is included on purpose: a pick equal to alphabet.size() stands for the run
      // of nine spaces. Such a run can carry the text past the chosen length, which is why size is
      // taken afterwards.
      const size_t pick = std::uniform_int_distribution<size_t>(0, alphabet.size())(random);
      text += pick < alphabet.size() ? alphabet.substr(pick, 1) : indent;
    }
    const int size = static_cast<int>(text.size());
    ASSERT_EQ(TreeText::of(Node(text.c_str())), ReferenceParser::tree(text, 0, size))
        << "text: " << text;
    // The range may begin or end inside a string or a bracket pair. Both parsers get the same
    // offsets into the same text, so the positions they record can be compared directly.
    const int start = std::uniform_int_distribution<int>(0, size)(random);
    const int end = std::uniform_int_distribution<int>(start, size)(random);
    ASSERT_EQ(TreeText::of(Node(text.data(), start, end)), ReferenceParser::tree(text, start, end))
        << "text: " << text << " range " << start << "-" << end;
  }
}

// Text as a writer would produce it, and then some: numbers of any
// characters of "-.0123456789", the words other tools write (exponent
// numbers, true, null), strings with escapes, the three brackets, empty,
// trailing and doubled separators, colon chains, any white space.
std::string wellFormed(std::mt19937& random, int depth) {
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto space = [&] {
    const char* spaces[] = {"", " ", "  ", "\n", "\n          ", "\t", "\r\n"};
    return std::string(spaces[pick(7)]);
  };
  std::string out;
  switch (depth > 0 ? pick(6) : pick(3)) {
    case 2: {
      const char* words[] = {"4.61047419e-05", "1e5", "-2.5E+10", "true", "null", "nan", "e"};
      out = words[pick(7)];
      break;
    }
    case 0: {
      const char* numbers[] = {"0",   "7",    "-12",  "3.25", "-0.5", "0.974487399", "-",
                               ".",   "5.",   "-.5",  "1.2.3", "2-3", "--1",  "99999999999",
                               "-2147483648", "2147483648", "12345678901234567890.5",
                               "9007199254740993.5", "0.00000000000000000000001", "007"};
      out = numbers[pick(20)];
      break;
    }
    case 1: {
      const char quote = pick(2) ? '"' : '\'';
      const char* bodies[] = {"", "type", "a,b:c", "[{(", "\\\"", "it\\'s", "\\n\\t\\q", "\\\\"};
      out = quote + std::string(bodies[pick(8)]) + quote;
      break;
    }
    default: {
      const char* pairs[] = {"{}", "[]", "()"};
      const char* pair = pairs[pick(3)];
      out = pair[0] + space();
      const int elements = pick(5);
      for (int i = 0; i < elements; ++i) {
        if (pick(4)) out += wellFormed(random, depth - 1);
        out += space();
        if (i + 1 < elements || pick(3) == 0) out += pick(3) ? "," : ":";
        out += space();
      }
      out += pair[1];
      break;
    }
  }
  return out;
}

// The one pass that reads written text gives the trees the rules give.
TEST(ParserTest, WellFormedTextsAgreeWithTheReference) {
  std::mt19937 random(2323);
  for (int round = 0; round < 20000; ++round) {
    std::string text = wellFormed(random, 4);
    // Every third text places two pieces behind separators outside any bracket, so the root itself
    // has to be split.
    if (round % 3 == 0) text = " " + text + " , " + wellFormed(random, 3) + " : " + wellFormed(random, 2);
    const int size = static_cast<int>(text.size());
    ASSERT_EQ(TreeText::of(Node(text.c_str())), ReferenceParser::tree(text, 0, size))
        << "text: " << text;
  }
}

// Other tools' numbers in exponent form anywhere in a text must not send
// the whole text to the slower general scan.
TEST(ParserTest, ExponentsAndWordsStayInTheOnePass) {
  // clang-format off
  const char* texts[] = {
      "{ \"x\" : 4.61047419e-05, \"y\" : [1e5, -2.5E+10, 3] }",
      "[ true, false, null ]",
      "{ \"a\" : [ nan ] }",
      "1e5",
  };
  // clang-format on
  for (const char* text : texts) {
    const int end = static_cast<int>(std::strlen(text));
    EXPECT_TRUE(parse::OnePass::reads(text, 0, end)) << text;
    EXPECT_EQ(TreeText::of(Node(text)), ReferenceParser::tree(text, 0, end)) << text;
  }
}

// Strings of a text share the copies of those that repeat: each must still
// read its own bytes, when another of its length differs in one byte
// anywhere, and when it begins the range, with nothing before its quote.
TEST(ParserTest, RepeatedStringsKeepTheirOwnBytes) {
  std::mt19937 random(4141);
  std::vector<std::string> bodies;
  std::string text = "[";
  for (int i = 0; i < 6000; ++i) {
    const int length = 1 + static_cast<int>(random() % 20);
    std::string body(static_cast<std::size_t>(length), 'a');
    // Repeats, and hundreds of strings that differ in a byte or two at
    // any place, more than the copies kept to share: some must collide.
    for (int changed = static_cast<int>(random() % 3); changed > 0; --changed) {
      body[random() % body.size()] = 'b';
    }
    bodies.push_back(body);
    text += (i ? ", \"" : "\"") + body + (i % 4 == 0 ? "\" : \"" + body + "\"" : "\"");
  }
  text += "]";
  const Node root(text.c_str());
  ASSERT_EQ(root.children().size(), bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Node& string = *root.children()[i];
    ASSERT_EQ(string.stringValue(), bodies[i]) << i;
    if (i % 4 == 0) {
      ASSERT_EQ(string.valueNode()->stringValue(), bodies[i]) << i;
    }
  }
  for (const char* range :
       {"\"ab\", \"ab\"", "\"abcdefgh\" : \"abcdefgh\"", "\"abcdefghijklmnopq\", \"x\""}) {
    const std::string padded = std::string("\"pad\" ") + range;
    const int size = static_cast<int>(padded.size());
    EXPECT_EQ(TreeText::of(Node(padded.data(), 6, size)), ReferenceParser::tree(padded, 6, size))
        << range;
  }
}

int depthOf(const Node& root) {
  int depth = 0;
  for (const Node* node = &root; !node->children().empty(); node = node->children().back()) ++depth;
  return depth;
}

std::string repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

TEST(ParserTest, SurvivesDeepAndBrokenNesting) {
  const int n = 100000;
  const struct {
    std::string text;
    int kind;
    int depth;
  } cases[] = {
      {repeat("[", n) + repeat("]", n), Node::BracketList, n - 1},
      {repeat("[1,", n) + repeat("]", n), Node::BracketList, n},
      {repeat("{\"k\":[", n) + repeat("]}", n), Node::BraceList, 1},
      {repeat("[", n) + repeat("]", n - 1), Node::BracketList, n - 2},
      {repeat("[", n), Node::Untyped, 0},
      {repeat("]", n), Node::Untyped, 0},
      {repeat("]", n) + repeat("[", n), Node::Untyped, 0},
      {"[" + repeat("]", n) + "]", Node::BracketList, 0},
      {"\"" + repeat("\\", n), Node::Untyped, 0},
      {repeat("'", n + 1), Node::StringLiteral, 0},
      {repeat("{", n) + repeat("]", n) + " x " + repeat("}", n), Node::BraceList, n - 1},
  };
  for (const auto& c : cases) {
    const Node root(c.text.c_str());
    EXPECT_EQ(root.kind(), c.kind) << c.text.substr(0, 20);
    EXPECT_EQ(depthOf(root), c.depth) << c.text.substr(0, 20);
  }
}

TEST(ParserTest, DeepObjectsKeepKeysAtEveryLevel) {
  const int n = 50000;
  const Node root((repeat("{\"k\":", n) + "7" + repeat("}", n)).c_str());
  const Node* node = &root;
  int levels = 0;
  while (node->kind() == Node::BraceList && node->children().size() == 1) {
    const Node* key = node->children()[0];
    ASSERT_EQ(key->stringValue(), "k");
    ASSERT_NE(key->valueNode(), nullptr);
    node = key->valueNode();
    ++levels;
  }
  EXPECT_EQ(levels, n);
  EXPECT_EQ(node->kind(), Node::IntLiteral);
  EXPECT_EQ(node->intValue(), 7);
}

}  // namespace

namespace {

// Nodes come from per-thread memory; a tree may still be destroyed on
// another thread than the one that built it.
TEST(ParserTest, TreesMayDieOnAnotherThread) {
  std::vector<std::unique_ptr<parse::Node>> trees;
  std::thread builder([&] {
    for (int i = 0; i < 200; ++i) {
      trees.push_back(
          std::make_unique<parse::Node>(repeat("[1, \"two\", {\"k\": 3}], ", 100).c_str()));
    }
  });
  // Joining before the next thread starts means that the vector is never touched by two threads at
  // once.
  builder.join();
  std::thread destroyer([&] { trees.clear(); });
  const parse::Node local("[ 4 ]");  // this thread's own memory meanwhile
  // The vector may be looked at again only after this join.
  destroyer.join();
  EXPECT_TRUE(trees.empty());
  EXPECT_EQ(shape(local), "[i4]");
}

}  // namespace
