/*
 * Checks the conversion between UTF-8 and Windows-1250 in both directions, and the UTF-8 decoder
 * and encoder by themselves. The two differ on bad input: DecodeUtf8 puts U+FFFD in place of a
 * malformed sequence, while Utf8ToCp1250 refuses the whole text with nullopt.
 */
#include "text/cp1250.h"

#include <gtest/gtest.h>

#include <set>

#include "text/utf8.h"

namespace kr4 {
namespace {

TEST(Cp1250Test, PolishLettersHaveTheirBytes) {
  const std::string polish = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
  const Bytes bytes{0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                    0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};
  EXPECT_EQ(Utf8ToCp1250(polish), bytes);
  EXPECT_EQ(Cp1250ToUtf8(bytes), polish);
}

TEST(Cp1250Test, SamplesAcrossTheUpperHalf) {
  const struct {
    std::uint8_t byte;
    char32_t codePoint;
  } cases[] = {
      {0x80, U'€'}, {0x82, U'‚'},      {0x84, U'„'}, {0x8A, U'Š'},      {0x8D, U'Ť'}, {0x96, U'–'},
      {0x99, U'™'}, {0xA0, U'\u00A0'}, {0xA1, U'ˇ'}, {0xAD, U'\u00AD'}, {0xB0, U'°'}, {0xC0, U'Ŕ'},
      {0xD7, U'×'}, {0xDF, U'ß'},      {0xE8, U'č'}, {0xF7, U'÷'},      {0xFE, U'ţ'}, {0xFF, U'˙'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1250CodePoint(c.byte), c.codePoint) << std::hex << int{c.byte};
    EXPECT_EQ(Cp1250Byte(c.codePoint), c.byte) << std::hex << int{c.byte};
  }
}

TEST(Cp1250Test, EveryDefinedByteRoundTripsAndUndefinedOnesShowAsReplacement) {
  // The five bytes Windows-1250 gives no character. They show as U+FFFD, which has no byte of its
  // own, so the way back is refused; the other 251 bytes must return unchanged.
  const std::set<int> undefined{0x81, 0x83, 0x88, 0x90, 0x98};
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    const std::string text = Cp1250ToUtf8(Bytes{b});
    if (undefined.count(byte) != 0) {
      EXPECT_EQ(text, "\uFFFD") << byte;
      EXPECT_EQ(Utf8ToCp1250(text), std::nullopt) << byte;
    } else {
      EXPECT_EQ(Utf8ToCp1250(text), Bytes{b}) << byte;
    }
  }
}

TEST(Cp1250Test, CharactersWithoutAByteAreRefused) {
  // One bad character is enough to refuse a text whose other characters all have bytes.
  for (const char* text : {"żółć ы", "€ ✓", "emoji 😀", "\uFFFD", "bad \xC3 utf8", "overlong \xC0\xAF"}) {
    EXPECT_EQ(Utf8ToCp1250(text), std::nullopt) << text;
  }
  EXPECT_FALSE(IsWindows1250Encodable(U'ä' + 1));  // U+00E5 å
  EXPECT_TRUE(IsWindows1250Encodable(U'ä'));
  EXPECT_TRUE(IsWindows1250Encodable(U'\0'));
  EXPECT_EQ(Utf8ToCp1250(""), Bytes{});
}

// The overlong C0 AF, the surrogate ED A0 80 (U+D800) and F4 90 80 80 (U+110000, past the last
// code point) each give one U+FFFD, not one per byte. After a cut-off sequence the next character
// is kept.
TEST(Utf8Test, MalformedSequencesBecomeOneReplacementEach) {
  const struct {
    // A hex escape takes in every hex digit after it, so "\x80" and "a" must stay separate
    // literals.
    const char* text;
    std::u32string codePoints;
  } cases[] = {
      {"aż", U"aż"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", U"\uFFFD"},
      {"\xE2\x82"
       "x",
       U"\uFFFDx"},
      {"\x80"
       "a",
       U"\uFFFDa"},
      {"\xC0\xAF", U"\uFFFD"},
      {"\xED\xA0\x80", U"\uFFFD"},
      {"\xF4\x90\x80\x80", U"\uFFFD"},
      {"\xFF", U"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.text), c.codePoints) << c.text;
  }
}

TEST(Utf8Test, EncodesEveryLength) {
  std::string text;
  // One character for each UTF-8 length from one to four bytes, added to the same string: ten
  // bytes in all.
  for (char32_t c : {U'A', U'ł', U'€', U'\U0001F600'}) AppendUtf8(text, c);
  EXPECT_EQ(text, "Ał€\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace kr4
