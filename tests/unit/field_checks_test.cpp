#include "config/field_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "config/parameter_table.h"
#include "parameter_row.h"
#include "text/cp1250.h"

namespace kr4 {
namespace {

Bytes Text(const std::string& utf8) { return Utf8ToCp1250(utf8).value(); }

// What every source of a value is refused for: anything typing into the field could not
// give, by its key filter, its length limit and the PIN's four digits, and a number outside
// its field's range. The message names the field, shows the value (never the PIN's) and
// says why.
TEST(FieldChecks, AValueIsRefusedUnlessTypingIntoItsFieldCouldGiveIt) {
  const struct {
    const char* control;
    Bytes payload;
    std::optional<std::string> refusal;
  } cases[] = {
      {"Edit_pin", Text("1234"), std::nullopt},
      {"Edit_pin", Text("1"), "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"Edit_pin", Text("123456789"), "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"Edit_pin", {}, "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"Edit_pin", Text("12a4"), "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"Edit_pin", {'1', '2', '\r', '\b'}, "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"Edit_operator", Text("+48601000310"), std::nullopt},
      {"Edit_operator", {}, std::nullopt},
      {"Edit_operator", Text("+4850120077712345678"),
       "Nieprawidłowa wartość: Centrum SMS „+4850120077712345678” – 20 znaków, najwyżej 13"},
      {"Edit_Tel1", Text("+486001002003"), std::nullopt},
      {"Edit_Tel1", Text(std::string(40, '1')),
       "Nieprawidłowa wartość: Telefon nr. 1 „" + std::string(40, '1') + "” – 40 znaków, najwyżej 13"},
      {"Edit_Tel4", Text("12345678901234"),
       "Nieprawidłowa wartość: Telefon nr. 4 „12345678901234” – 14 znaków, najwyżej 13"},
      {"Edit_Tel1", Text("+48 600"), "Nieprawidłowa wartość: Telefon nr. 1 „+48 600” – tylko cyfry i +"},
      {"Edit_Out2zal", Text("STAN"), std::nullopt},
      {"Edit_Out2zal", Text("ABCDEFGHIJ"),
       "Nieprawidłowa wartość: Zapytanie o stan „ABCDEFGHIJ” – 10 znaków, najwyżej 4"},
      {"Edit_Out2zal", Text("ST N"), "Nieprawidłowa wartość: Zapytanie o stan „ST N” – niedozwolony znak"},
      {"Edit_IN1N", Text("Brak zasilania – żółć €"), std::nullopt},
      {"Edit_IN1N", Text(std::string(30, 'b')), std::nullopt},
      {"Edit_IN1N", Text(std::string(35, 'b')),
       "Nieprawidłowa wartość: Brak „" + std::string(35, 'b') + "” – 35 znaków, najwyżej 30"},
      // A long value keeps its start and its end in the message, a line break shows as '?'.
      {"Edit_IN2N", Text(std::string(100, 'a') + "KONIEC"),
       "Nieprawidłowa wartość: Wysoka „" + std::string(20, 'a') + "…" + std::string(13, 'a') +
           "KONIEC” – 106 znaków, najwyżej 30"},
      {"Edit_IN1N", Text("linia\ndruga"), "Nieprawidłowa wartość: Brak „linia?druga” – niedozwolony znak"},
      {"Edit_IN1A", {'A', 0x81, 'B'}, "Nieprawidłowa wartość: Powrót „A\uFFFDB” – niedozwolony znak"},
      {"Edit_IN4N", Text(std::string(31, 'x')),
       "Nieprawidłowa wartość: Rozład. „" + std::string(31, 'x') + "” – 31 znaków, najwyżej 30"},
      {"Edit_IN4A", Text(std::string(200, 'x')),
       "Nieprawidłowa wartość: Naład. „" + std::string(20, 'x') + "…" + std::string(19, 'x') +
           "” – 200 znaków, najwyżej 30"},
      {"Edit_LimitSMS", {99}, std::nullopt},
      {"Edit_LimitSMS", {0x80 | 99}, std::nullopt},
      {"Edit_LimitSMS", {100}, "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99"},
      {"Edit_LimitSMS", {0x80 | 127}, "Nieprawidłowa wartość: Limit SMS „127” – od 0 do 99"},
      {"Edit_LimitSMS", {}, "Nieprawidłowa wartość: Limit SMS „”"},
      {"Edit_LimitVoice", {255}, std::nullopt},
      {"TempZapisz", {0}, std::nullopt},
      {"TempZapisz", {60, 0}, "Nieprawidłowa wartość: Zapis temp. co [min] „3C 00”"},
      {"TempMin", {0, 255}, std::nullopt},
      {"TempMin", {120}, "Nieprawidłowa wartość: Min / Max „78”"},
      {"TempKorekta", {0xFE}, std::nullopt},
      {"VoiceBox", {1}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalOfPayload(Row(c.control), c.payload), c.refusal)
        << c.control << ", " << c.payload.size() << " bytes";
  }
}

TEST(FieldChecks, AnAccessCodeIsFourDigitsAndNeverShown) {
  EXPECT_EQ(RefusalOfAccessCode("5816"), std::nullopt);
  for (const std::string& code : {std::string(), std::string("581"), std::string("58166"),
                                  std::string("58a6"), std::string(253, '1')}) {
    EXPECT_EQ(RefusalOfAccessCode(code), "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry") << code;
  }
}

// A text that gives no payload at all, as the window's number fields and `--set` meet it.
TEST(FieldChecks, ATextThatGivesNoValueIsNamedWithItsRule) {
  EXPECT_EQ(RefusalOfUnusableText(Row("Edit_LimitSMS"), "abc"),
            "Nieprawidłowa wartość: Limit SMS „abc” – od 0 do 99");
  EXPECT_EQ(RefusalOfUnusableText(Row("Edit_LimitVoice"), ""),
            "Nieprawidłowa wartość: Limit połączeń „” – od 0 do 255");
  EXPECT_EQ(RefusalOfUnusableText(Row("Edit_IN2N"), "emoji 😀"),
            "Nieprawidłowa wartość: Wysoka „emoji 😀” – niedozwolony znak");
  EXPECT_EQ(RefusalOfUnusableText(Row("Edit_pin"), "12😀4"),
            "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry");
}

}  // namespace
}  // namespace kr4
