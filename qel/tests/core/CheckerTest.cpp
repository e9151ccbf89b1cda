#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qel/parse/Checker.h"
#include "qel/parse/Node.h"

namespace parse {
namespace {

std::vector<std::string> findings(std::string_view text) {
  std::vector<std::string> described;
  for (const Finding& finding : Checker::check(text))
    described.push_back(finding.describe("w.txt"));
  return described;
}

struct Case {
  const char* text;
  std::vector<std::string> findings;
};

TEST(CheckerTest, NamesEachFaultWhereItIs) {
  const Case cases[] = {
      // What the reader takes as it is meant.
      {"{\n  \"type\" : \"World\",\n  'file' : 'a\\'b.png',\n  \"m\" : [ 1, -2.5, 0 ]\n}\n", {}},
      {"\"a\" : 1, \"b\" : 2", {}},
      {"[1,,2,]", {}},
      {"{ \"s\" : \"a ] } , : \\\" [\" }", {}},
      {"", {}},
      {"  \n", {}},
      // Brackets.
      {"{\n  \"children\" : [\n    { \"type\" : \"Actor\" }\n}\n",
       {"w.txt:2:16: '[' is never closed: the '}' at 4:1 closes the '{' around it"}},
      {"{ \"a\" : [ 1, 2 }",
       {"w.txt:1:9: '[' is never closed: the '}' at 1:16 closes the '{' around it"}},
      {"{ \"a\" : [ 1 )",
       {"w.txt:1:1: '{' is never closed", "w.txt:1:13: ')' closes the '[' at 1:9"}},
      {"{ \"type\" : \"World\",\n  \"children\" : [\n",
       {"w.txt:1:1: '{' is never closed", "w.txt:2:16: '[' is never closed"}},
      {"] { }", {"w.txt:1:1: ']' closes nothing: no bracket is open here"}},
      // Separators.
      {"{ \"a\" : 1\n  \"b\" : 2 }", {"w.txt:2:3: missing ',' or ':' before this value"}},
      {"[ { \"x\" : 1 } { \"x\" : 2 } ]", {"w.txt:1:15: missing ',' or ':' before this value"}},
      {"[ 1 2 ]", {"w.txt:1:5: missing ',' or ':' before this value"}},
      {"{ \"name\" \"hero\" }", {"w.txt:1:10: missing ',' or ':' before this value"}},
      // Strings.
      {"{ \"a\" : [ 1 ],\n  \"b\" : \"cut }",
       {"w.txt:2:9: string never closed: its closing '\"' is missing"}},
      {"{ 'a' : 'it\\' }", {"w.txt:1:9: string never closed: its closing ''' is missing"}},
      // After the end.
      {"{ \"a\" : 1 }\n}\n", {"w.txt:2:1: text after the end of the description"}},
      {"{ \"a\" : 1 }, { \"b\" : 2 }", {"w.txt:1:12: text after the end of the description"}},
      // A leading byte-order mark is no text; columns count from after it.
      {"\xEF\xBB\xBF{ \"a\" : 1 }", {}},
      {"\xEF\xBB\xBF[ 1 2 ]", {"w.txt:1:5: missing ',' or ':' before this value"}},
      {"[ 1, \xEF\xBB\xBF 2 ]", {"w.txt:1:10: missing ',' or ':' before this value"}},
      // Read as a bank reads: up to a zero byte.
      {std::string_view("{ }\0junk", 8).data(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(findings(c.text), c.findings);
  }
  EXPECT_TRUE(findings(std::string_view("{ }\0 junk ]", 11)).empty());
}

// Columns count bytes; lines end at line feeds, with or without a carriage
// return before them.
TEST(CheckerTest, CountsLinesAndColumnsAsEditorsDo) {
  EXPECT_EQ(findings("{\r\n\t\"a\" : 1\r\n\t\"b\" : 2\r\n}"),
            std::vector<std::string>{"w.txt:3:2: missing ',' or ':' before this value"});
  EXPECT_EQ(findings("[ \"\xc3\xa9\" 1 ]"),
            std::vector<std::string>{"w.txt:1:8: missing ',' or ':' before this value"});
}

// The check only reads: the tree that the reader builds is the same whether
// or not the text was checked.
TEST(CheckerTest, LeavesTheReadingAlone) {
  const char* text = "{ \"a\" : [ 1, 2 }";
  Node before(text);
  ASSERT_FALSE(Checker::check(text).empty());
  Node after(text);
  EXPECT_EQ(before.kind(), after.kind());
  EXPECT_EQ(before.children().size(), after.children().size());
}

}  // namespace
}  // namespace parse
