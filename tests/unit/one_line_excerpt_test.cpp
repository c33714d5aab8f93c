/*
 * Checks how a text is shortened to one line by replacing its middle with an ellipsis and its line
 * breaks and tabs with marks.
 */
#include "text/one_line_excerpt.h"

#include <gtest/gtest.h>

namespace kr4 {
namespace {

TEST(OneLineExcerpt, ALongTextKeepsItsStartAndEndAndEveryLineBreakShowsAsAMark) {
  const std::string sixty(60, 'x');
  const std::string longName = "/dev/serial/by-id/" + std::string(300, 'a') + "-if00-port0";
  struct Case {
    const char* what;
    std::string text;
    std::size_t maxCharacters;
    std::string shown;
  };
  // The ellipsis counts towards the limit: half of it, rounded down, goes to the start and the
  // rest to the end. Limit 60 gives 30 + 1 + 29, limit 5 gives 2 + 1 + 2. Consecutive breaks get a
  // mark each.
  const Case cases[] = {
      {"short", "/dev/ttyUSB0", 60, "/dev/ttyUSB0"},
      {"exactly the limit", sixty, 60, sixty},
      {"one over", sixty + "y", 60, std::string(30, 'x') + "…" + std::string(28, 'x') + "y"},
      {"long", longName, 24, "/dev/serial/…-if00-port0"},
      {"odd limit", "abcdefghij", 5, "ab…ij"},
      {"line breaks and tabs", "COM3\n\nCOM4\tx\r", 60, "COM3??COM4?x?"},
      // Counted in characters, so a letter of two bytes is never cut in half.
      {"Polish letters", "ąąąąąąćććććć", 7, "ąąą…ććć"},
      {"a line break in the elided part", "a\nbcdefgh\n", 5, "a?…h?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OneLineExcerpt(c.text, c.maxCharacters), c.shown) << c.what;
  }
}

}  // namespace
}  // namespace kr4
