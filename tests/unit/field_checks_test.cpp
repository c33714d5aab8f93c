/*
 * Checks the refusal messages for values that cannot go into a field, whichever form the value
 * arrives in. A payload already in bytes is judged against its row of the parameter table, an
 * access code by a rule of its own, and a text that yields no payload by the row's rule alone. An
 * empty optional means the value is accepted. The messages are compared whole, so their wording,
 * quotes and dashes are part of what is fixed here.
 */
#include "config/field_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "config/parameter_table.h"
#include "parameter_row.h"
#include "text/cp1250.h"

namespace kr4 {
namespace {

// Gives the text as the one-byte characters of code page 1250, so a payload's size is its length
// in characters. value() throws for a character the code page lacks, so bytes that no text could
// give are written out as numbers in the table.
Bytes Text(const std::string& utf8) { return Utf8ToCp1250(utf8).value(); }

// What every source of a value is refused for: anything typing into the field could not
// give, by its key filter, its length limit and the PIN's four digits, and a number outside
// its field's range. The message names the field, shows the value (never the PIN's) and
// says why.
TEST(FieldChecks, AValueIsRefusedUnlessTypingIntoItsFieldCouldGiveIt) {
  // Where a row has two outcomes, the cases stand on both sides of its limit: 30 and 35
  // characters, or 99 and 100 for the SMS limit.
  const struct {
    const char* parameter;
    // For the SMS limit the low seven bits are the number and the top bit is separate: 0x80 | 99
    // is accepted as 99, while 0x80 | 127 is refused and shown as 127. A payload of the wrong size
    // for its field cannot be read as its value and is shown in hex, so {60, 0} appears as "3C
    // 00".
    Bytes payload;
    // Up to 40 characters are shown whole. A longer value is cut to 40 places: its first 20, an
    // ellipsis and its last 19, so 200 times 'x' is shown as 20 and 19 of them, with the true
    // length of 200 still stated.
    std::optional<std::string> refusal;
  } cases[] = {
      {"simPin", Text("1234"), std::nullopt},
      {"simPin", Text("1"), "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"simPin", Text("123456789"), "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"simPin", {}, "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"simPin", Text("12a4"), "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"simPin", {'1', '2', '\r', '\b'}, "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"smsCentre", Text("+48601000310"), std::nullopt},
      {"smsCentre", {}, std::nullopt},
      {"smsCentre", Text("+4850120077712345678"),
       "Nieprawidłowa wartość: Centrum SMS „+4850120077712345678” – 20 znaków, najwyżej 13"},
      {"telephone1", Text("+486001002003"), std::nullopt},
      {"telephone1", Text(std::string(40, '1')),
       "Nieprawidłowa wartość: Telefon nr. 1 „" + std::string(40, '1') + "” – 40 znaków, najwyżej 13"},
      {"telephone4", Text("12345678901234"),
       "Nieprawidłowa wartość: Telefon nr. 4 „12345678901234” – 14 znaków, najwyżej 13"},
      {"telephone1", Text("+48 600"), "Nieprawidłowa wartość: Telefon nr. 1 „+48 600” – tylko cyfry i +"},
      {"statusQueryWord", Text("STAN"), std::nullopt},
      {"statusQueryWord", Text("ABCDEFGHIJ"),
       "Nieprawidłowa wartość: Zapytanie o stan „ABCDEFGHIJ” – 10 znaków, najwyżej 4"},
      {"statusQueryWord", Text("ST N"), "Nieprawidłowa wartość: Zapytanie o stan „ST N” – niedozwolony znak"},
      {"supplyLostText", Text("Brak zasilania – żółć €"), std::nullopt},
      {"supplyLostText", Text(std::string(30, 'b')), std::nullopt},
      {"supplyLostText", Text(std::string(35, 'b')),
       "Nieprawidłowa wartość: Brak „" + std::string(35, 'b') + "” – 35 znaków, najwyżej 30"},
      // A long value keeps its start and its end in the message, a line break shows as '?'.
      {"temperatureHighText", Text(std::string(100, 'a') + "KONIEC"),
       "Nieprawidłowa wartość: Wysoka „" + std::string(20, 'a') + "…" + std::string(13, 'a') +
           "KONIEC” – 106 znaków, najwyżej 30"},
      {"supplyLostText", Text("linia\ndruga"), "Nieprawidłowa wartość: Brak „linia?druga” – niedozwolony znak"},
      {"supplyBackText", {'A', 0x81, 'B'}, "Nieprawidłowa wartość: Powrót „A\uFFFDB” – niedozwolony znak"},
      {"batteryDischargedText", Text(std::string(31, 'x')),
       "Nieprawidłowa wartość: Rozład. „" + std::string(31, 'x') + "” – 31 znaków, najwyżej 30"},
      {"batteryChargedText", Text(std::string(200, 'x')),
       "Nieprawidłowa wartość: Naład. „" + std::string(20, 'x') + "…" + std::string(19, 'x') +
           "” – 200 znaków, najwyżej 30"},
      {"smsLimit", {99}, std::nullopt},
      {"smsLimit", {0x80 | 99}, std::nullopt},
      {"smsLimit", {100}, "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99"},
      {"smsLimit", {0x80 | 127}, "Nieprawidłowa wartość: Limit SMS „127” – od 0 do 99"},
      {"smsLimit", {}, "Nieprawidłowa wartość: Limit SMS „”"},
      {"callLimit", {255}, std::nullopt},
      {"logIntervalMinutes", {0}, std::nullopt},
      {"logIntervalMinutes", {60, 0}, "Nieprawidłowa wartość: Zapis temp. co [min] „3C 00”"},
      {"tempCodes", {0, 255}, std::nullopt},
      {"tempCodes", {120}, "Nieprawidłowa wartość: Min / Max „78”"},
      {"tempCorrectionCode", {0xFE}, std::nullopt},
      {"callOnTemperatureAlarm", {1}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Both sides are optionals, so a missing refusal and an unexpected one fail here just as a
    // wrong text does.
    EXPECT_EQ(RefusalOfPayload(Row(c.parameter), c.payload), c.refusal)
        << c.parameter << ", " << c.payload.size() << " bytes";
  }
}

TEST(FieldChecks, AnAccessCodeIsFourDigitsAndNeverShown) {
  EXPECT_EQ(RefusalOfAccessCode("5816"), std::nullopt);
  // Empty, one digit short, one too many, a letter among four characters, and far too long: all
  // give the same message, which tells neither the code nor its length.
  for (const std::string& code : {std::string(), std::string("581"), std::string("58166"),
                                  std::string("58a6"), std::string(253, '1')}) {
    EXPECT_EQ(RefusalOfAccessCode(code), "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry") << code;
  }
}

// A text that gives no payload at all, as the window's number fields and `--set` meet it.
TEST(FieldChecks, ATextThatGivesNoValueIsNamedWithItsRule) {
  // The text itself is passed, since "abc" gives no number to build a payload from. The message
  // then states the range the field accepts.
  EXPECT_EQ(RefusalOfUnusableText(Row("smsLimit"), "abc"),
            "Nieprawidłowa wartość: Limit SMS „abc” – od 0 do 99");
  EXPECT_EQ(RefusalOfUnusableText(Row("callLimit"), ""),
            "Nieprawidłowa wartość: Limit połączeń „” – od 0 do 255");
  // The emoji has no place in code page 1250, so it is refused as a character, though the text is
  // far below 30 characters.
  EXPECT_EQ(RefusalOfUnusableText(Row("temperatureHighText"), "emoji 😀"),
            "Nieprawidłowa wartość: Wysoka „emoji 😀” – niedozwolony znak");
  // The PIN stays hidden on this path too, and the message does not say which character was wrong.
  EXPECT_EQ(RefusalOfUnusableText(Row("simPin"), "12😀4"),
            "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry");
}

}  // namespace
}  // namespace kr4
