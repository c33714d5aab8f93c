#include "config/key_filters.h"

#include <gtest/gtest.h>

#include "config/exit_rules.h"
#include "settings.h"

namespace kr4 {
namespace {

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
    EXPECT_EQ(IsDigitKey(c.key), c.digits) << static_cast<std::uint32_t>(c.key);
    EXPECT_EQ(IsPhoneNumberKey(c.key), c.phone) << static_cast<std::uint32_t>(c.key);
    EXPECT_EQ(IsNonBlankKey(c.key), c.nonBlank) << static_cast<std::uint32_t>(c.key);
    EXPECT_TRUE(IsAnyKey(c.key));
  }
}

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

TEST(KeyFiltersTest, EveryEditableTextFieldHasItsFilter) {
  const struct {
    const char* control;
    std::optional<KeyFilter> filter;
  } cases[] = {
      {"Edit_haslo", KeyFilter::kDigits},
      {"Edit_haslo_nowe", KeyFilter::kDigits},
      {"Edit_pin", KeyFilter::kDigits},
      {"Edit_LimitSMS", KeyFilter::kDigits},
      {"Edit_LimitVoice", KeyFilter::kDigits},
      {"Edit_operator", KeyFilter::kPhoneNumber},
      {"Edit_Tel1", KeyFilter::kPhoneNumber},
      {"Edit_Tel4", KeyFilter::kPhoneNumber},
      {"Edit_Out2zal", KeyFilter::kNonBlank},
      {"Edit_IN1N", KeyFilter::kAny},
      {"Edit_IN3A", KeyFilter::kAny},
      {"Edit_IN4N", KeyFilter::kAny},
      {"Edit_IN4A", KeyFilter::kAny},
      {"TempZapisz", std::nullopt},
      {"edit_pin", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyFilterForControl(c.control), c.filter) << c.control;
  }
}

TEST(ExitRulesTest, ShortFieldsTakeTheirDefaultText) {
  const struct {
    const char* control;
    const char* text;
    std::optional<std::string> after;
  } cases[] = {
      {"Edit_pin", "123", settings::kDefaultSimPin},
      {"Edit_pin", "", settings::kDefaultSimPin},
      {"Edit_pin", "1234", std::nullopt},
      {"Edit_haslo", "12", settings::kDefaultAccessCode},
      {"Edit_haslo", "0000", std::nullopt},
      {"Edit_LimitSMS", "", "0"},
      {"Edit_LimitSMS", "5", std::nullopt},
      {"Edit_LimitVoice", "", "0"},
      {"Edit_LimitVoice", "250", std::nullopt},
      {"Edit_Tel1", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextAfterExit(c.control, c.text), c.after) << c.control << " \"" << c.text << '"';
  }
}

}  // namespace
}  // namespace kr4
