/*
 * Checks which characters a field accepts when typed or pasted, and which text it holds after the
 * operator leaves it. The tests go from single-key predicates to the filters that add the
 * Windows-1250 limit, then to whole strings, and end with the exit rules. Each test shares no
 * state with the others, and most are tables where a new case is one more row.
 */
#include "config/key_filters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/access_code.h"
#include "config/parameter_table.h"
#include "parameter_row.h"
#include "settings.h"

namespace kr4 {
namespace {

// The digit and phone sets also let Enter and Backspace through, and digits are ASCII only: the
// Arabic-Indic three is refused. Of the keys listed, only the space counts as blank; the tab does
// not.
TEST(KeyFiltersTest, TypedKeysBySet) {
  const struct {
    char32_t key;
    bool digits;
    bool phone;
    bool nonBlank;
  } cases[] = {
      {U'0', true, true, true},          {U'9', true, true, true},    {kEnterKey, true, true, true},
      {kBackspaceKey, true, true, true}, {U'+', false, true, true},   {U'-', false, false, true},
      {U'a', false, false, true},        {U' ', false, false, false}, {U'\t', false, false, true},
      {U'ą', false, false, true},        {U'٣', false, false, true},
  };
  for (const auto& c : cases) {
    // The cast prints the code point as a number; C++20 deletes the stream operator for char32_t.
    EXPECT_EQ(IsDigitKey(c.key), c.digits) << static_cast<std::uint32_t>(c.key);
    EXPECT_EQ(IsPhoneNumberKey(c.key), c.phone) << static_cast<std::uint32_t>(c.key);
    EXPECT_EQ(IsNonBlankKey(c.key), c.nonBlank) << static_cast<std::uint32_t>(c.key);
    EXPECT_TRUE(IsAnyKey(c.key));
  }
}

// The code page is a second condition on top of the filter, so even kAny refuses the Cyrillic
// letter, and kNonBlank the emoji, which Windows-1250 cannot hold.
TEST(KeyFiltersTest, TypedKeyMustAlsoFitWindows1250) {
  EXPECT_TRUE(AcceptsTypedKey(KeyFilter::kAny, U'ż'));
  EXPECT_TRUE(AcceptsTypedKey(KeyFilter::kAny, U'€'));
  EXPECT_FALSE(AcceptsTypedKey(KeyFilter::kAny, U'ы'));
  EXPECT_FALSE(AcceptsTypedKey(KeyFilter::kNonBlank, U'😀'));
  EXPECT_TRUE(AcceptsTypedKey(KeyFilter::kNonBlank, U'!'));
  EXPECT_FALSE(AcceptsTypedKey(KeyFilter::kNonBlank, U' '));
  EXPECT_FALSE(AcceptsTypedKey(KeyFilter::kDigits, U'x'));
  EXPECT_TRUE(AcceptsTypedKey(KeyFilter::kPhoneNumber, U'+'));
}

// Unfit characters are dropped one by one and the rest closes up: removing the snowflake leaves
// the spaces from both its sides. Line breaks and tabs go even under kAny, although IsAnyKey
// accepts a tab. The "\xFF" literal is split from "5" because a hex escape would otherwise take
// the 5 as another digit.
TEST(KeyFiltersTest, PastedTextKeepsWhatTypingWould) {
  const struct {
    const char* pasted;
    KeyFilter filter;
    const char* kept;
  } cases[] = {
      {"12a3-4", KeyFilter::kDigits, "1234"},
      {"+48 601-000-310", KeyFilter::kPhoneNumber, "+48601000310"},
      {"STAN ?", KeyFilter::kNonBlank, "STAN?"},
      {"Brak zasilania ❄ żółw", KeyFilter::kAny, "Brak zasilania  żółw"},
      {"linia\r\ndruga\tkolumna", KeyFilter::kAny, "liniadrugakolumna"},
      {"12\r\n", KeyFilter::kDigits, "12"},
      {"\xFF"
       "5",
       KeyFilter::kDigits, "5"},
      {"", KeyFilter::kAny, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilterPastedText(c.pasted, c.filter), c.kept) << c.pasted;
  }
}

TEST(KeyFiltersTest, AWholeTextIsOneTypingCouldGive) {
  EXPECT_TRUE(FilterKeepsWhole(KeyFilter::kDigits, "0123"));
  EXPECT_TRUE(FilterKeepsWhole(KeyFilter::kDigits, ""));
  // A pasted carriage return spoils the text, although kEnterKey itself passes the digit
  // predicate.
  EXPECT_FALSE(FilterKeepsWhole(KeyFilter::kDigits, "12\r"));
  EXPECT_TRUE(FilterKeepsWhole(KeyFilter::kAny, "Żółw €"));
  EXPECT_FALSE(FilterKeepsWhole(KeyFilter::kAny, "A\uFFFDB"));
  EXPECT_FALSE(FilterKeepsWhole(KeyFilter::kAny, "\xFF"));
  EXPECT_FALSE(FilterKeepsWhole(KeyFilter::kNonBlank, "ST AN"));
}

TEST(ExitRulesTest, ShortFieldsTakeTheirDefaultText) {
  const struct {
    const char* parameter;  // nothing: the access code
    const char* text;
    // No value means the text stays as typed; otherwise this replaces it, so "123" as simPin gives
    // way to the default while "1234" is left alone.
    std::optional<std::string> after;
  } cases[] = {
      {"simPin", "123", settings::kDefaultSimPin},
      {"simPin", "", settings::kDefaultSimPin},
      {"simPin", "1234", std::nullopt},
      {nullptr, "12", settings::kDefaultAccessCode},
      {nullptr, "0000", std::nullopt},
      {"smsLimit", "", "0"},
      {"smsLimit", "5", std::nullopt},
      {"callLimit", "", "0"},
      {"callLimit", "250", std::nullopt},
      {"telephone1", "", std::nullopt},
      {"supplyLostText", "", std::nullopt},
  };
  for (const auto& c : cases) {
    // The access code has no parameter name to look up, so its rule comes from a constant instead
    // of a table row.
    const ExitRule& rule = c.parameter == nullptr ? kAccessCodeExitRule : Row(c.parameter).exitRule;
    EXPECT_EQ(TextAfterExit(rule, c.text), c.after)
        << (c.parameter ? c.parameter : "access code") << " \"" << c.text << '"';
  }
  // Characters, not bytes: four Polish letters are long enough.
  EXPECT_EQ(TextAfterExit(kAccessCodeExitRule, "ąęść"), std::nullopt);
}

}  // namespace
}  // namespace kr4
