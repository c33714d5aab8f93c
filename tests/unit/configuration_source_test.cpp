/*
 * Checks that a configuration file image either loads with the record's values and access code or
 * is refused with the Polish message for what is wrong. Damage done to a record before encoding
 * gives a well-formed file with a bad field, and damage done to the encoded bytes gives a bad
 * file. A value that loads may still be refused by RefusalToSend, because a frame carries a
 * shorter text than the file does.
 */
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

TEST(ConfigurationSource, AFileTypingCouldNotHaveGivenIsRefusedByItsField) {
  ConfigurationRecord badPin = FullConfigurationRecord();
  badPin.simPin = {0x00, 0x1B, 0x0A, 0x7F};
  ConfigurationRecord longText = FullConfigurationRecord();
  longText.batteryDischargedText = Bytes(256 - 1, 'a');
  ConfigurationRecord lettersInCode = FullConfigurationRecord();
  lettersInCode.accessPassword = AsciiBytes("58a6");
  Bytes trailing = EncodeConfigurationFile(FullConfigurationRecord());
  // Going in before end() - 1 keeps the checksum as the last byte; WithChecksum in the table then
  // makes it fit the longer file, so only the extra byte is wrong.
  trailing.insert(trailing.end() - 1, 0x00);
  Bytes flipped = EncodeConfigurationFile(FullConfigurationRecord());
  // Not passed through WithChecksum: the old checksum over one changed bit is the fault under
  // test.
  flipped[10] ^= 0x01;
  struct Case {
    const char* what;
    Bytes file;
    std::string refusal;
  };
  const Case cases[] = {
      {"control bytes in the PIN", EncodeConfigurationFile(badPin), "Nieprawidłowa wartość: PIN karty SIM"},
      {"letters in the access code", EncodeConfigurationFile(lettersInCode), "Nieprawidłowa wartość: Hasło dostępu"},
      {"a byte after the last item", WithChecksum(trailing), std::string(kWrongFormatMessage)},
      {"a wrong checksum", flipped, std::string(kChecksumErrorMessage)},
      {"another format", AsciiBytes("kfw123"), std::string(kWrongFormatMessage)},
      {"too short", AsciiBytes("kc"), std::string(kWrongFormatMessage)},
  };
  for (const Case& c : cases) {
    const FileConfigurationResult result = ConfigurationOfFileImage(c.file);
    EXPECT_FALSE(result.configuration) << c.what;
    EXPECT_EQ(result.refusal, c.refusal) << c.what;
  }
  // The file holds a 255-byte text; a frame carries 252, which only a write refuses.
  const FileConfigurationResult loaded = ConfigurationOfFileImage(EncodeConfigurationFile(longText));
  ASSERT_TRUE(loaded.configuration) << loaded.refusal;
  EXPECT_EQ(RefusalToSend(loaded.configuration->values), "Tekst za długi: Rozład. (najwyżej 252 znaki)");
  EXPECT_EQ(RefusalToSend(ValuesOfRecord(FullConfigurationRecord())), std::nullopt);
}

}  // namespace
}  // namespace kr4
