/*
 * Checks RefusalOfPayload, which gives nullopt for an acceptable payload and otherwise the Polish
 * message to show. Each case names a control, whose table row sets the rule for its content, and a
 * carrier, which sets how long a text may be: 252 bytes in a frame, 255 in a file. The payloads
 * are raw bytes, so the table can hold values that no typed text would give.
 */
#include "config/field_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/parameter_table.h"
#include "parameter_row.h"
#include "text/cp1250.h"

namespace kr4 {
namespace {

// Gives one Windows-1250 byte per character, so lengths are counted in characters. value() throws
// if a character has no byte, which makes a mistyped case fail loudly.
Bytes Text(const char* utf8) { return Utf8ToCp1250(utf8).value(); }

// What a write, a save and a load refuse: anything typing into the field could not give, and
// a text longer than what carries it.
TEST(FieldChecks, PayloadsAreCheckedAsTypingAndTheirCarrierWouldHaveThem) {
  const std::string invalidPin = "Nieprawidłowa wartość: PIN karty SIM";
  // In the Edit_LimitSMS cases the top bit is free and the lower seven bits may reach 99: 0x80 |
  // 99 passes, while 100 and 0x80 | 127 do not. Size counts too: an empty PIN passes but an empty
  // limit does not, TempZapisz refuses a second byte, and TempMin refuses a single one.
  const struct {
    const char* control;
    Bytes payload;
    // Changes the outcome for long texts: 255 bytes in Edit_IN4A pass for a file and are refused
    // for a frame.
    Carrier carrier;
    // The message names the field by its label, not by its control; nullopt means accepted.
    std::optional<std::string> refusal;
  } cases[] = {
      {"Edit_pin", Text("1234"), Carrier::kFrame, std::nullopt},
      {"Edit_pin", {}, Carrier::kFile, std::nullopt},
      {"Edit_pin", {0x00, 0x1B, 0x0A, 0x7F}, Carrier::kFile, invalidPin},
      {"Edit_pin", Text("12a4"), Carrier::kFrame, invalidPin},
      // Enter and Backspace pass the digit filter as editing keys, never as text.
      {"Edit_pin", {'1', '\r', '\b'}, Carrier::kFrame, invalidPin},
      {"Edit_operator", Text("+48601000310"), Carrier::kFrame, std::nullopt},
      {"Edit_Tel1", Text("+48 600"), Carrier::kFrame, "Nieprawidłowa wartość: Telefon nr. 1"},
      {"Edit_Out2zal", Text("STAN!"), Carrier::kFrame, std::nullopt},
      {"Edit_Out2zal", Text("ST AN"), Carrier::kFile, "Nieprawidłowa wartość: Zapytanie o stan"},
      {"Edit_IN1N", Text("Brak zasilania – żółć €"), Carrier::kFrame, std::nullopt},
      {"Edit_IN1N", Text("linia\ndruga"), Carrier::kFrame, "Nieprawidłowa wartość: Brak"},
      // A byte Windows-1250 leaves undefined.
      {"Edit_IN1A", {'A', 0x81, 'B'}, Carrier::kFrame, "Nieprawidłowa wartość: Powrót"},
      {"Edit_IN4N", Bytes(252, 'x'), Carrier::kFrame, std::nullopt},
      {"Edit_IN4N", Bytes(253, 'x'), Carrier::kFrame, "Tekst za długi: Rozład. (najwyżej 252 znaki)"},
      {"Edit_IN4A", Bytes(255, 'x'), Carrier::kFrame, "Tekst za długi: Naład. (najwyżej 252 znaki)"},
      {"Edit_IN4A", Bytes(255, 'x'), Carrier::kFile, std::nullopt},
      {"Edit_IN4A", Bytes(256, 'x'), Carrier::kFile, "Tekst za długi: Naład. (najwyżej 255 znaków)"},
      {"Edit_LimitSMS", {99}, Carrier::kFrame, std::nullopt},
      {"Edit_LimitSMS", {0x80 | 99}, Carrier::kFile, std::nullopt},
      {"Edit_LimitSMS", {100}, Carrier::kFile, "Nieprawidłowa wartość: Limit SMS"},
      {"Edit_LimitSMS", {0x80 | 127}, Carrier::kFile, "Nieprawidłowa wartość: Limit SMS"},
      {"Edit_LimitSMS", {}, Carrier::kFrame, "Nieprawidłowa wartość: Limit SMS"},
      {"Edit_LimitVoice", {255}, Carrier::kFrame, std::nullopt},
      {"TempZapisz", {0}, Carrier::kFile, std::nullopt},
      {"TempZapisz", {60, 0}, Carrier::kFile, "Nieprawidłowa wartość: Zapis temp. co [min]"},
      {"TempMin", {0, 255}, Carrier::kFrame, std::nullopt},
      {"TempMin", {120}, Carrier::kFrame, "Nieprawidłowa wartość: Min / Max"},
      {"TempKorekta", {0xFE}, Carrier::kFrame, std::nullopt},
      {"VoiceBox", {1}, Carrier::kFrame, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalOfPayload(Row(c.control), c.payload, c.carrier), c.refusal)
        << c.control << ", " << c.payload.size() << " bytes";
  }
}

}  // namespace
}  // namespace kr4
