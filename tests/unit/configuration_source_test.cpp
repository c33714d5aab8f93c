#include "operations/configuration_source.h"

#include <gtest/gtest.h>

#include "files/configuration_file.h"
#include "files/file_image.h"
#include "files/record_values.h"
#include "full_configuration_record.h"

namespace kr4 {
namespace {

// The file with its checksum made right again after a change.
Bytes WithChecksum(Bytes file) {
  // The last byte is the checksum itself, so the range stops before it. The file must hold at
  // least one byte.
  file.back() = XorChecksum(file.begin(), file.end() - 1);
  return file;
}

TEST(ConfigurationSource, AGoodFileGivesItsValuesAndItsCode) {
  const ConfigurationRecord record = FullConfigurationRecord();
  const FileConfigurationResult result = ConfigurationOfFileImage(EncodeConfigurationFile(record));
  // Ends the test on a refusal, since the next lines reach through configuration.
  ASSERT_TRUE(result.configuration) << result.refusal;
  EXPECT_EQ(result.configuration->values, ValuesOfRecord(record));
  EXPECT_EQ(result.configuration->accessCode, record.accessPassword);
}

// A file is refused whole for any value typing could not have given, the access code too,
// with the message naming the field and the value, never the PIN's or the code's; the kind
// of each refusal is what lets each face show it its own way.
TEST(ConfigurationSource, AFileTypingCouldNotHaveGivenIsRefusedByItsField) {
  const auto with = [](auto change) {
    ConfigurationRecord record = FullConfigurationRecord();
    change(record);
    return EncodeConfigurationFile(record);
  };
  const Bytes good = EncodeConfigurationFile(FullConfigurationRecord());
  Bytes trailing = good;
  trailing.insert(trailing.end() - 1, 0x00);
  // Magic and checksum right, the items ending before the last one.
  const Bytes cut(good.begin(), good.begin() + 20);
  Bytes flipped = good;
  flipped[10] ^= 0x01;
  const Bytes otherFormat = WithChecksum(AsciiBytes("kfw123"));
  Bytes otherFormatDamaged = otherFormat;
  otherFormatDamaged.back() ^= 0xFF;
  Bytes tooLarge = AsciiBytes("kcf");
  tooLarge.resize(kFileImageSize + 1, 0);
  const std::string pinRefused = "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry";
  const std::string codeRefused = "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry";
  const std::string wrongFormat(kWrongFormatMessage);
  struct Case {
    const char* what;
    Bytes file;
    FileRefusal kind;
    std::string refusal;
  };
  const Case cases[] = {
      {"control bytes in the PIN", with([](auto& r) {
         r.simPin = {0x00, 0x1B, 0x0A, 0x7F};
       }),
       FileRefusal::kValue, pinRefused},
      {"a PIN of one digit", with([](auto& r) { r.simPin = AsciiBytes("1"); }), FileRefusal::kValue,
       pinRefused},
      {"a PIN of nine digits", with([](auto& r) { r.simPin = AsciiBytes("123456789"); }), FileRefusal::kValue,
       pinRefused},
      {"an SMS limit above 99", with([](auto& r) {
         r.smsLimit = {100, true};
       }),
       FileRefusal::kValue, "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99"},
      {"letters in the access code", with([](auto& r) { r.accessPassword = AsciiBytes("58a6"); }),
       FileRefusal::kAccessCode, codeRefused},
      {"an access code of 253 digits", with([](auto& r) { r.accessPassword = Bytes(253, '1'); }),
       FileRefusal::kAccessCode, codeRefused},
      // The values come first: a file wrong in both is refused by its value.
      {"a long PIN and letters in the code", with([](auto& r) {
         r.simPin = AsciiBytes("123456789");
         r.accessPassword = AsciiBytes("58a6");
       }),
       FileRefusal::kValue, pinRefused},
      {"a 35-character Brak", with([](auto& r) { r.supplyLostText = Bytes(35, 'B'); }), FileRefusal::kValue,
       "Nieprawidłowa wartość: Brak „" + std::string(35, 'B') + "” – 35 znaków, najwyżej 30"},
      {"a 255-character Rozład.", with([](auto& r) { r.batteryDischargedText = Bytes(255, 'a'); }),
       FileRefusal::kValue,
       "Nieprawidłowa wartość: Rozład. „" + std::string(20, 'a') + "…" + std::string(19, 'a') +
           "” – 255 znaków, najwyżej 30"},
      {"a 14-digit telephone", with([](auto& r) { r.telephones[2] = AsciiBytes("12345678901234"); }),
       FileRefusal::kValue, "Nieprawidłowa wartość: Telefon nr. 3 „12345678901234” – 14 znaków, najwyżej 13"},
      {"a byte after the last item", WithChecksum(trailing), FileRefusal::kCutShort, wrongFormat},
      {"cut before its last item", WithChecksum(cut), FileRefusal::kCutShort, wrongFormat},
      {"a wrong checksum", flipped, FileRefusal::kWrongChecksum, std::string(kChecksumErrorMessage)},
      {"another format", otherFormat, FileRefusal::kWrongFormat, wrongFormat},
      // Another format's checksum is not this one's to be wrong.
      {"another format, its checksum wrong", otherFormatDamaged, FileRefusal::kWrongFormat, wrongFormat},
      {"too short", AsciiBytes("kc"), FileRefusal::kWrongFormat, wrongFormat},
      {"larger than any file", tooLarge, FileRefusal::kWrongFormat, wrongFormat},
  };
  for (const Case& c : cases) {
    const FileConfigurationResult result = ConfigurationOfFileImage(c.file);
    EXPECT_FALSE(result.configuration) << c.what;
    EXPECT_EQ(result.refusalKind, c.kind) << c.what;
    EXPECT_EQ(result.refusal, c.refusal) << c.what;
  }
  EXPECT_EQ(RefusalToSend(ValuesOfRecord(FullConfigurationRecord())), std::nullopt);
}

}  // namespace
}  // namespace kr4
