/*
 * Checks how a status reply is decoded into fields and how those fields become texts, colours and
 * a gauge position. DecodeStatusReply turns raw payload bytes into a StatusReply or nothing, while
 * the formatting functions take single values and are tested without it. Most tests are tables
 * that put inputs on both sides of a boundary, so a shifted limit shows up as one failing row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "session/status_reply.h"
#include "session/status_text.h"

namespace kr4 {
namespace {

TEST(StatusReplyTest, DecodesEveryFieldWithLittleEndianWords) {
  // The low two bits of 0x0E (binary 1110) are 10, which is the high state. The words come low
  // byte first: 0x33, 0x01 is 0x0133 = 307, then 0x0109 = 265 and 0x00B8 = 184.
  const Bytes payload{0x0E, 0x85, 19, 15, 3, 2, 0x33, 0x01, 0x09, 0x01, 0xB8, 0x00};
  const std::optional<StatusReply> status = DecodeStatusReply(payload);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->temperatureState, TemperatureState::kHigh);  // bits 2-3 (supply, battery) ignored
  EXPECT_EQ(status->eventsWaiting, 5);                           // 0x85 with bit 7 cleared
  EXPECT_EQ(status->modemStage, 19);
  EXPECT_EQ(status->signal, 15);
  EXPECT_EQ(status->smsUsed, 3);
  EXPECT_EQ(status->callsUsed, 2);
  EXPECT_EQ(status->temperatureWord, 307);
  EXPECT_EQ(status->supplyWord, 265);
  EXPECT_EQ(status->batteryWord, 184);
}

TEST(StatusReplyTest, ShortPayloadGivesNothingAndLongerOneIsCutToItsLayout) {
  const Bytes full{3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Each length below the full size must be refused as a whole; no partly filled status is
  // returned.
  for (std::size_t length = 0; length < kStatusReplySize; ++length) {
    EXPECT_FALSE(DecodeStatusReply(Bytes(full.begin(), full.begin() + static_cast<long>(length))))
        << "length " << length;
  }
  Bytes longer = full;
  longer.push_back(0xFF);
  EXPECT_EQ(DecodeStatusReply(longer), DecodeStatusReply(full));
}

TEST(StatusReplyTest, TemperatureStateColours) {
  EXPECT_EQ(TemperatureStateColour(TemperatureState::kNone), std::nullopt);
  EXPECT_EQ(TemperatureStateColour(TemperatureState::kLow), colour::kBlue);
  EXPECT_EQ(TemperatureStateColour(TemperatureState::kHigh), colour::kRed);
  EXPECT_EQ(TemperatureStateColour(TemperatureState::kNormal), colour::kLime);
}

TEST(StatusTextTest, FirmwareVersionFromItsCharacter) {
  // The digit counts up from version 1.0, and ':' follows '9' in ASCII, so it is step 10 and gives
  // 2.0. '/' lies just below '0' and has no version.
  const struct {
    std::uint8_t character;
    std::optional<std::string> text;
  } cases[] = {
      {'0', "KR-4 v 1.0"}, {'3', "KR-4 v 1.3"}, {'9', "KR-4 v 1.9"},
      {':', "KR-4 v 2.0"}, {'/', std::nullopt}, {0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFirmwareVersion(c.character), c.text) << int{c.character};
  }
}

TEST(StatusTextTest, FirmwareVersionNeedsTheSecondByteOfTheLoginReply) {
  // The first byte, 'T' or 'N', makes no difference here: a refused login reports the version too.
  EXPECT_EQ(FirmwareVersionFromLoginReply(Bytes{'T', ':'}), "KR-4 v 2.0");
  EXPECT_EQ(FirmwareVersionFromLoginReply(Bytes{'N', '3'}), "KR-4 v 1.3");
  EXPECT_EQ(FirmwareVersionFromLoginReply(Bytes{'T'}), std::nullopt);
  EXPECT_EQ(FirmwareVersionFromLoginReply(Bytes{}), std::nullopt);
}

TEST(StatusTextTest, LiveTemperature) {
  // The texts fit a zero point at 205 and about 0.244 degrees a step: 307 is 102 steps above it,
  // which gives 24.9. The largest word shows that the result isn't clamped, and the decimal sign
  // is a comma.
  const struct {
    std::uint16_t word;
    const char* text;
  } cases[] = {
      {205, "+0,0"}, {204, "-0,2"}, {0, "-50,0"}, {307, "+24,9"}, {410, "+50,0"}, {65535, "+15949,7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLiveTemperature(c.word), c.text) << c.word;
  }
}

TEST(StatusTextTest, VoltagesAndTheirColours) {
  // The colour follows the word and not the rounded text: 211 and 210 both read +3,9V, yet the
  // supply turns red at 210. The battery turns red one step below 184.
  const struct {
    std::uint16_t word;
    const char* text;
    Rgb supply;
    Rgb battery;
  } cases[] = {
      {211, "+3,9V", colour::kLime, colour::kLime}, {210, "+3,9V", colour::kRed, colour::kLime},
      {184, "+3,4V", colour::kRed, colour::kLime},  {183, "+3,4V", colour::kRed, colour::kRed},
      {265, "+4,9V", colour::kLime, colour::kLime}, {0, "+0,0V", colour::kRed, colour::kRed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatVoltage(c.word), c.text) << c.word;
    EXPECT_EQ(SupplyVoltageColour(c.word), c.supply) << c.word;
    EXPECT_EQ(BatteryVoltageColour(c.word), c.battery) << c.word;
  }
}

TEST(StatusTextTest, SignalGauge) {
  // Values above 20 are capped at 20, except 99, which gives 0 although 98 and 100 give 20.
  const struct {
    std::uint8_t signal;
    int position;
  } cases[] = {{99, 0}, {0, 0}, {15, 15}, {20, 20}, {25, 20}, {98, 20}, {100, 20}, {255, 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(SignalGaugeValue(c.signal), c.position) << int{c.signal};
  }
}

TEST(StatusTextTest, ModemStageAtEveryBoundary) {
  // Stages 18, 21 to 99 and those above 100 are probed at their edges and give an empty text, not
  // the text of a neighbour.
  const struct {
    std::uint8_t stage;
    const char* text;
  } cases[] = {
      {0, "Załączenie modemu GSM"},
      {2, "Załączenie modemu GSM"},
      {3, "Wykrywanie modemu GSM"},
      {6, "Wykrywanie modemu GSM"},
      {7, "Sprawdzenie karty SIM"},
      {8, "Sprawdzenie karty SIM"},
      {9, "Wprowadzanie PIN"},
      {10, "Wprowadzanie PIN"},
      {11, "Logowanie do sieci GSM"},
      {12, "Kasowanie SMS"},
      {13, "Konfiguracja SMS"},
      {14, "Konfiguracja SMS"},
      {15, "Zapis SMSC"},
      {16, "Zapis SMSC"},
      {17, "Odczyt poziomu RSSI"},
      {18, ""},
      {19, "Połączony z siecią GSM"},
      {20, "Połączony z siecią GSM"},
      {21, ""},
      {99, ""},
      {100, "RESET modemu GSM"},
      {101, ""},
      {255, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModemStageText(c.stage), c.text) << int{c.stage};
  }
}

TEST(StatusTextTest, CounterLabels) {
  EXPECT_EQ(EventsWaitingText(5), "Zd: 5");
  EXPECT_EQ(UsedOfLimitText(12), "12 z");
}

}  // namespace
}  // namespace kr4
