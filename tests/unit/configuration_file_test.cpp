/*
 * Checks the configuration file in both directions: a record is encoded into an image and decoded
 * back, and damaged or foreign images are refused. The image starts with three magic bytes, goes
 * on with 33 items in a fixed order and ends with an XOR checksum over everything before it. Texts
 * carry their length in front, so each item's position depends on those before it. CheckFileImage
 * judges the magic and the checksum, while the decoder walks the items. Tests that alter the body
 * put a correct checksum back, so a refusal comes from the structure.
 */
#include "files/configuration_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "files/file_image.h"
#include "full_configuration_record.h"
#include "text/cp1250.h"

namespace kr4 {
namespace {

// The record holds CP-1250 bytes, so expected texts are converted from the UTF-8 literals before
// they are compared.
Bytes Text(const char* utf8) { return Utf8ToCp1250(utf8).value(); }

// The file with its checksum made right again after a change.
Bytes WithChecksum(Bytes body) {
  // The checksum is worked out before the byte is appended, so it covers the body without itself.
  body.push_back(XorChecksum(body.begin(), body.end()));
  return body;
}

// Gives the body that WithChecksum can close again; the file must not be empty.
Bytes WithoutChecksum(Bytes file) {
  file.pop_back();
  return file;
}

// Spells out the smallest file. Most items are a single zero, either an empty text's length or a
// zero value; item 19 is a length of 5 with five zero bytes. The checksum can be followed by hand:
// 'k', 'c' and 'f' give 0x6E, the four fives cancel out, and 0x0C turns it into 0x62.
TEST(ConfigurationFileTest, EmptyRecordIsFortyTwoBytes) {
  const Bytes expected{'k', 'c', 'f',  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // items 1-12
                       0,   0,   0,    0, 0, 0,                             // items 13-18
                       5,   0,   0,    0, 0, 0,                             // item 19
                       5,   5,   5,                                         // items 20-22
                       0,   0,   0x0C, 0,                                   // items 23-26
                       0,   0,   0,    0,                                   // items 27-30
                       0,   0,   0,                                         // items 31-33
                       0x62};
  EXPECT_EQ(EncodeConfigurationFile(ConfigurationRecord{}), expected);
  EXPECT_EQ(expected.size(), kEmptyConfigurationFileSize);
}

// Gives the items values that differ from one another, so two items in exchanged places would
// show. The text order is easy to get wrong: supply lost, temperature high, supply back,
// temperature low, temperature normal. The SMS limit of 7 with its filter on becomes 0x87.
TEST(ConfigurationFileTest, ItemsInTheirFileOrder) {
  ConfigurationRecord record;
  record.accessPassword = {'1'};
  record.simPin = {'2'};
  record.smsCentre = {'3'};
  record.telephones = {Bytes{'4'}, Bytes{'5'}, Bytes{'6'}, Bytes{'7'}};
  record.supplyLostText = {'a'};         // Edit_IN1N
  record.temperatureHighText = {'b'};    // Edit_IN2N
  record.supplyBackText = {'c'};         // Edit_IN1A
  record.temperatureLowText = {'d'};     // Edit_IN2A
  record.temperatureNormalText = {'e'};  // Edit_IN3A
  record.statusQueryWord = {'q'};
  record.smsLimit = {7, true};
  record.callLimit = 3;
  record.tempMinCode = 120;
  record.tempMaxCode = 140;
  record.tempCorrectionCode = 129;
  record.logIntervalMinutes = 60;
  record.batteryChargedText = {'x'};     // Edit_IN4A
  record.batteryDischargedText = {'y'};  // Edit_IN4N
  record.callOnTemperatureAlarm = true;

  const Bytes file = EncodeConfigurationFile(record);
  const Bytes expectedBody{'k', 'c',  'f', 1,    '1', 1,   '2', 1,   '3', 1, '4', 1, '5', 1,
                           '6', 1,    '7', 1,    'a', 1,   'b', 1,   'c', 1, 'd', 1, 'e', 0,
                           1,   'q',  0,   0,    0,   0,   5,   0,   0,   0, 0,   0, 5,   5,
                           5,   0x87, 3,   0x0C, 0,   120, 140, 129, 60,  1, 'x', 1, 'y', 1};
  EXPECT_EQ(WithoutChecksum(file), expectedBody);
  EXPECT_TRUE(CheckFileImage(file, kConfigurationMagic).Passed());
  // Decoding the same bytes shows that the reader uses the same order as the writer.
  EXPECT_EQ(DecodeConfigurationFile(file), record);
}

// Goes through the text members by pointer, so that each is tested alone in an otherwise empty
// record.
TEST(ConfigurationFileTest, EveryTextCharacterAddsOneByte) {
  const std::vector<Bytes ConfigurationRecord::*> texts{&ConfigurationRecord::accessPassword,
                                                        &ConfigurationRecord::simPin,
                                                        &ConfigurationRecord::smsCentre,
                                                        &ConfigurationRecord::supplyLostText,
                                                        &ConfigurationRecord::temperatureHighText,
                                                        &ConfigurationRecord::supplyBackText,
                                                        &ConfigurationRecord::temperatureLowText,
                                                        &ConfigurationRecord::temperatureNormalText,
                                                        &ConfigurationRecord::statusQueryWord,
                                                        &ConfigurationRecord::batteryChargedText,
                                                        &ConfigurationRecord::batteryDischargedText};
  for (const auto text : texts) {
    ConfigurationRecord record;
    // This letter takes two bytes in UTF-8 and one in CP-1250. Growth by exactly one byte shows
    // that the length counts the encoded form.
    record.*text = Text("ż");
    EXPECT_EQ(EncodeConfigurationFile(record).size(), kEmptyConfigurationFileSize + 1);
    EXPECT_EQ(DecodeConfigurationFile(EncodeConfigurationFile(record)), record);
  }
  ConfigurationRecord record;
  // The telephones are an array and do not fit the member pointers above; six characters in the
  // last one add six bytes.
  record.telephones[3] = Text("+48123");
  EXPECT_EQ(EncodeConfigurationFile(record).size(), kEmptyConfigurationFileSize + 6);
}

TEST(ConfigurationFileTest, FullRecordRoundTrips) {
  const ConfigurationRecord record = FullConfigurationRecord();
  const Bytes file = EncodeConfigurationFile(record);
  const FileCheck check = CheckFileImage(file, kConfigurationMagic);
  EXPECT_TRUE(check.formatOk);
  EXPECT_TRUE(check.checksumOk);
  EXPECT_EQ(DecodeConfigurationFile(file), record);
  // The text has letters and a dash outside ASCII, so it also shows that the bytes survive the way
  // back to UTF-8.
  EXPECT_EQ(Cp1250ToUtf8(DecodeConfigurationFile(file)->temperatureHighText), "Wysoka temperatura – żółć");
}

TEST(ConfigurationFileTest, SmsLimitByteCarriesTheFilterInBitSeven) {
  // The 3 magic bytes, 18 items of one zero byte each, 6 bytes of item 19 and 3 of items 20 to 22
  // make 30. It holds while the texts before it are empty.
  constexpr std::size_t kSmsLimitOffsetWithEmptyTexts = 30;
  const struct {
    SmsLimit value;
    // The limit sits in the low bits and the filter adds 0x80: 99 without it is 0x63, and 12 with
    // it is 0x0C + 0x80 = 0x8C.
    std::uint8_t byte;
  } cases[] = {{{0, true}, 0x80}, {{99, false}, 0x63}, {{12, true}, 0x8C}};
  for (const auto& c : cases) {
    ConfigurationRecord record;
    record.smsLimit = c.value;
    const Bytes file = EncodeConfigurationFile(record);
    EXPECT_EQ(file[kSmsLimitOffsetWithEmptyTexts], c.byte);
    EXPECT_EQ(DecodeConfigurationFile(file)->smsLimit, c.value);
  }
}

TEST(ConfigurationFileTest, OneChangedTextByteFailsOnlyTheChecksum) {
  Bytes file = EncodeConfigurationFile(FullConfigurationRecord());
  // Byte 3 is the password's length, so the flipped bit changes a character and leaves the item
  // boundaries alone.
  file[4] ^= 0x01;  // first character of the access password
  const FileCheck check = CheckFileImage(file, kConfigurationMagic);
  EXPECT_TRUE(check.formatOk);
  EXPECT_FALSE(check.checksumOk);
  EXPECT_FALSE(check.Passed());
}

TEST(ConfigurationFileTest, FirmwareImageFailsOnlyTheFormat) {
  // The checksum is right for these bytes, so the magic is the one thing that tells this image
  // from a configuration.
  const Bytes image = WithChecksum({'k', 'f', 'w', 0x12, 0x34, 0x56, 0x78});
  const FileCheck asConfiguration = CheckFileImage(image, kConfigurationMagic);
  EXPECT_FALSE(asConfiguration.formatOk);
  EXPECT_TRUE(asConfiguration.checksumOk);
  EXPECT_TRUE(CheckFileImage(image, "kfw").Passed());
}

TEST(ConfigurationFileTest, MagicIsCaseSensitiveAndBothTestsAlwaysRun) {
  Bytes file = EncodeConfigurationFile(FullConfigurationRecord());
  // The checksum covers the magic too and is not made right here, so one changed letter breaks
  // both. Seeing both flags false shows that a wrong magic does not cut the check short.
  file[0] = 'K';
  const FileCheck check = CheckFileImage(file, kConfigurationMagic);
  EXPECT_FALSE(check.formatOk);
  EXPECT_FALSE(check.checksumOk);
}

TEST(ConfigurationFileTest, TinyImagesAreCheckedWithoutReadingPastTheirEnd) {
  EXPECT_FALSE(CheckFileImage(Bytes{}, kConfigurationMagic).formatOk);
  // An empty image has no last byte to compare with, so its checksum counts as failed.
  EXPECT_FALSE(CheckFileImage(Bytes{}, kConfigurationMagic).checksumOk);
  EXPECT_FALSE(CheckFileImage(Bytes{'k', 'c'}, kConfigurationMagic).formatOk);
  EXPECT_TRUE(CheckFileImage(Bytes{0}, kConfigurationMagic).checksumOk);  // XOR of nothing is 0
}

TEST(ConfigurationFileTest, FileSizesOutsideTheImageAreRefused) {
  EXPECT_FALSE(FileSizeAcceptable(0));
  // Three bytes would hold the magic and leave no room for a checksum. The limits themselves are
  // accepted at both ends.
  EXPECT_FALSE(FileSizeAcceptable(3));
  EXPECT_TRUE(FileSizeAcceptable(kMinimumFileSize));
  EXPECT_TRUE(FileSizeAcceptable(kEmptyConfigurationFileSize));
  EXPECT_TRUE(FileSizeAcceptable(kFileImageSize));
  EXPECT_FALSE(FileSizeAcceptable(kFileImageSize + 1));
}

TEST(ConfigurationFileTest, ReservedItemsArePassedOverByTheirLength) {
  // Fills the reserved items with contents the encoder does not write. Item 19 has length 2 here,
  // so a reader that skipped a fixed five bytes would land in the wrong place, and every later
  // item would come out wrong.
  const Bytes file = WithChecksum({
      'k',  'c',  'f',  4,   '5', '8', '1', '6', 0,   0, 0, 0, 0, 0,  // items 1-7
      1,    'a',  0,    0,   0,   0,                                  // items 8-12
      2,    'r',  'r',                                                // item 13, reserved
      4,    'S',  'T',  'A', 'N',                                     // item 14
      1,    0xFF, 3,    1,   2,   3,   0,   1,   'z',                 // items 15-18, reserved
      2,    9,    9,                                                  // item 19, reserved, not its usual five
      0xAA, 0xBB, 0xCC,                                               // items 20-22, reserved
      0x85, 7,                                                        // items 23-24
      0xDD,                                                           // item 25, reserved
      3,    'x',  'y',  'z',                                          // item 26, reserved
      100,  150,  4,    15,                                           // items 27-30
      1,    'N',  1,    'R',                                          // items 31-32
      1,                                                              // item 33
  });
  const std::optional<ConfigurationRecord> record = DecodeConfigurationFile(file);
  // The lines below dereference the record, so the test has to stop here if nothing was decoded.
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->accessPassword, Text("5816"));
  EXPECT_EQ(record->supplyLostText, Text("a"));
  EXPECT_EQ(record->statusQueryWord, Text("STAN"));
  EXPECT_EQ(record->smsLimit, (SmsLimit{5, true}));
  EXPECT_EQ(record->callLimit, 7);
  EXPECT_EQ(record->tempMinCode, 100);
  EXPECT_EQ(record->tempMaxCode, 150);
  EXPECT_EQ(record->tempCorrectionCode, 4);
  EXPECT_EQ(record->logIntervalMinutes, 15);
  EXPECT_EQ(record->batteryChargedText, Text("N"));
  EXPECT_EQ(record->batteryDischargedText, Text("R"));
  EXPECT_TRUE(record->callOnTemperatureAlarm);
}

TEST(ConfigurationFileTest, CallOnAlarmOnlyForTheByteOne) {
  for (const std::uint8_t byte : {0, 1, 2, 0xFF}) {
    Bytes body = WithoutChecksum(EncodeConfigurationFile(FullConfigurationRecord()));
    // The last byte of the body is item 33. Values other than 1 still decode, and they mean that
    // no call is made.
    body.back() = byte;
    EXPECT_EQ(DecodeConfigurationFile(WithChecksum(body))->callOnTemperatureAlarm, byte == 1) << int{byte};
  }
}

TEST(ConfigurationFileTest, FileCutAnywhereBeforeItsLastItemGivesNothing) {
  const Bytes body = WithoutChecksum(EncodeConfigurationFile(FullConfigurationRecord()));
  // Tries each shorter length, from no bytes at all to a body lacking just item 33. The cuts fall
  // inside texts as well as between items, and none may give a partly filled record.
  for (std::size_t length = 0; length < body.size(); ++length) {
    const Bytes cut = WithChecksum(Bytes(body.begin(), body.begin() + static_cast<long>(length)));
    EXPECT_EQ(DecodeConfigurationFile(cut), std::nullopt) << "cut at " << length;
  }
}

TEST(ConfigurationFileTest, TextLengthRunningIntoTheChecksumGivesNothing) {
  Bytes body = WithoutChecksum(EncodeConfigurationFile(ConfigurationRecord{}));
  // The body has 41 bytes, so this is index 39. The text would swallow item 33 and leave the
  // checksum to be read in its place, so the reader has to treat the checksum as outside the
  // items.
  body[body.size() - 2] = 1;  // item 32 claims one byte: the voice byte, then the checksum
  EXPECT_EQ(DecodeConfigurationFile(WithChecksum(body)), std::nullopt);
}

// A file that runs on past its last item is no configuration file of this format.
TEST(ConfigurationFileTest, BytesBetweenTheLastItemAndTheChecksumGiveNothing) {
  const Bytes body = WithoutChecksum(EncodeConfigurationFile(FullConfigurationRecord()));
  // Shows first that the body decodes as it is, so the refusals below come from the added bytes.
  ASSERT_EQ(DecodeConfigurationFile(WithChecksum(body)), FullConfigurationRecord());
  // Zero bytes leave an XOR unchanged, so the checksum cannot give them away; the reader has to
  // notice that it has not reached the end. The 300 bytes go beyond what one length byte can
  // count.
  for (const Bytes& trailing : {Bytes{0x77}, Bytes{0}, Bytes(300, 0)}) {
    Bytes longer = body;
    longer.insert(longer.end(), trailing.begin(), trailing.end());
    EXPECT_EQ(DecodeConfigurationFile(WithChecksum(longer)), std::nullopt) << trailing.size() << " bytes";
  }
}

TEST(ConfigurationFileTest, TextTooLongForItsLengthByteIsRefusedNotCut) {
  ConfigurationRecord record;
  // 255 is the most that one length byte can hold. At 256 the byte would wrap to 0 and the text
  // would be read as further items, so the encoder throws instead of writing the file.
  record.batteryDischargedText = Bytes(255, 'x');
  EXPECT_EQ(DecodeConfigurationFile(EncodeConfigurationFile(record)), record);
  record.batteryDischargedText.push_back('x');
  EXPECT_THROW(EncodeConfigurationFile(record), std::length_error);
}

}  // namespace
}  // namespace kr4
