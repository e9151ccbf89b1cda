/*
 * Pins down the text forms of numbers, strings, lists and entries that described files are made
 * of. Doubles are compared with fixed expectations and with a trimmed printf, and again under a
 * locale with a decimal comma, which must alter neither writing nor reading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "qel/core/Literals.h"
#include "qel/parse/Node.h"

namespace {

// The rule for doubles, applied to what printf gives.
std::string trimmedPrintf(double value) {
  // Room for the longest result: the largest double has 309 digits before the point, and a sign,
  // the point and nine decimals follow.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.9f", value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // Zeros go first, then a point left bare: "40.000000000" becomes "40." and then "40". The point
  // stops the trimming, so 100 keeps its own zeros.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Nine decimals are kept, rounded: 1e-10 vanishes to 0 while 5e-10 rounds up to 0.000000001. A
// tiny negative value keeps its sign and gives "-0".
TEST(LiteralsTest, FormatsDoubles) {
  const std::pair<double, const char*> cases[] = {
      {40.0, "40"},
      {0.5, "0.5"},
      {100.0, "100"},
      {85.33333333333333, "85.333333333"},
      {-1e-12, "-0"},
      {0.0, "0"},
      {1e-10, "0"},
      {0.0000000005, "0.000000001"},
      {1e20, "100000000000000000000"},
      {-2.25, "-2.25"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(qel::formatDouble(value), text) << value;
  EXPECT_EQ(qel::formatDouble(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(LiteralsTest, DoublesMatchPrintfAcrossMagnitudes) {
  // The fixed seed repeats the same values on each run. Exponents from -40 to 40 reach from below
  // the ninth decimal up to about 10^12.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::ldexp(mantissa(random), exponent(random));
    ASSERT_EQ(qel::formatDouble(value), trimmedPrintf(value)) << value;
  }
}

namespace {

// A null from setlocale means the locale is not installed, and localeconv is then not asked. On
// success the locale stays set, which the caller relies on.
bool useCommaLocale(const char* name) {
  return std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',';
}

// A decimal-comma locale: an installed one, or else one compiled from the
// system's locale sources into a scratch folder that glibc is pointed at.
const char* findCommaLocale(const std::filesystem::path& folder) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
    if (useCommaLocale(name)) return name;
  }
  std::filesystem::create_directories(folder);
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return nullptr;
  // Needed before the next setlocale, which would otherwise search the system's folders and miss
  // the compiled locale.
  setenv("LOCPATH", folder.c_str(), 1);
  return useCommaLocale("de_DE.UTF-8") ? "de_DE.UTF-8 (compiled)" : nullptr;
}

}  // namespace

// Qt sets the C locale from the environment; a decimal comma there must not
// change the text.
TEST(LiteralsTest, WritesTheSameInAnyLocale) {
  // Copied to a string because later setlocale calls may overwrite the text returned here.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qel-locale-" + std::to_string(getpid()));
  const char* commaLocale = findCommaLocale(folder);
  // The locale is loaded by now, so its files are no longer needed.
  std::filesystem::remove_all(folder);
  if (!commaLocale) {
    // The search may have left another locale set, and the skip returns from the test, so restore
    // it first.
    std::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed, and localedef could not make one "
                    "(Debian package locales)";
  }
  // Both results are taken while the comma is in force and compared after the locale is put back,
  // so later tests start from the usual one.
  const std::string written = qel::formatDouble(85.33333333333333);
  const double read = parse::Node("2.5").doubleValue();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(written, "85.333333333") << commaLocale;
  EXPECT_EQ(read, 2.5) << commaLocale;
}

TEST(LiteralsTest, FormatsInts) {
  EXPECT_EQ(qel::formatInt(0), "0");
  EXPECT_EQ(qel::formatInt(-42), "-42");
  // The magnitude of the smallest int does not fit an int, so it cannot be written by negating it
  // first.
  EXPECT_EQ(qel::formatInt(std::numeric_limits<int>::min()), "-2147483648");
}

// Backslashes, line feeds and the quote in use are escaped; tabs, carriage returns and the other
// quote pass as they are. The text ends at a zero byte, so five bytes "ab\0cd" give "ab".
TEST(LiteralsTest, QuotesStrings) {
  EXPECT_EQ(qel::quoteString(""), "\"\"");
  EXPECT_EQ(qel::quoteString("a\nb\"c\\d\te\rf'"), "\"a\\nb\\\"c\\\\d\te\rf'\"");
  EXPECT_EQ(qel::quoteString(std::string("ab\0cd", 5)), "\"ab\"");
  EXPECT_EQ(qel::quoteString("it's \"x\"\n", '\''), "'it\\'s \"x\"\\n'");
}

// Elements sit two spaces deeper than the indent passed in, and the last has no comma.
TEST(LiteralsTest, ListLayout) {
  const auto write = [](int v, const std::string&) { return qel::formatInt(v); };
  EXPECT_EQ(qel::listText("", std::vector<int>{}, write), "[\n]");
  EXPECT_EQ(qel::listText("  ", std::vector<int>{}, write), "[\n  ]");
  EXPECT_EQ(qel::listText("  ", std::vector<int>{1, 2}, write), "[\n    1,\n    2\n  ]");
}

}  // namespace

namespace {

// A comma is added to the body just where its last line lacks one, as after "k" : 1. A line that
// has one gets no second, and an empty body gets none.
TEST(LiteralsTest, AppendedEntriesStaySeparated) {
  const std::string own = qel::entryLine("", "baseFrame", "2");
  EXPECT_EQ(own, "  'baseFrame' : 2,\n");
  struct Case {
    const char* body;
    const char* lines;
    const char* expected;
  };
  const Case cases[] = {
      // The property table leaves its last line without a comma.
      {"  \"type\" : \"Button\",\n  \"k\" : 1\n", "  'baseFrame' : 2,\n",
       "  \"type\" : \"Button\",\n  \"k\" : 1,\n  'baseFrame' : 2,\n"},
      // Type and name lines already carry one.
      {"  \"type\" : \"Button\",\n", "  'baseFrame' : 2,\n",
       "  \"type\" : \"Button\",\n  'baseFrame' : 2,\n"},
      {"", "  'baseFrame' : 2,\n", "  'baseFrame' : 2,\n"},
      // Nothing appended: the body is left as it was.
      {"  \"k\" : 1\n", "", "  \"k\" : 1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(qel::appendEntries(c.body, c.lines), c.expected) << c.body;
}

}  // namespace
