#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/bytes.h"
#include "config/sms_limit.h"

namespace kr4 {

inline constexpr std::string_view kConfigurationMagic = "kcf";
// A file whose texts are all empty, the reserved items holding what they always hold. Every
// text character adds one byte.
extern const std::size_t kEmptyConfigurationFileSize;

// A text item has one length byte.
inline constexpr std::size_t kMaxFileTextLength = 255;

// Every item a configuration file carries, texts as Windows-1250 bytes (the control each
// item belongs to is named beside it); FileItems (files/file_items.h) lays them out.
struct ConfigurationRecord {
  Bytes accessPassword;                 // Edit_haslo
  Bytes simPin;                         // Edit_pin
  Bytes smsCentre;                      // Edit_operator
  std::array<Bytes, 4> telephones;      // Edit_Tel1 .. Edit_Tel4
  Bytes supplyLostText;                 // Edit_IN1N
  Bytes temperatureHighText;            // Edit_IN2N
  Bytes supplyBackText;                 // Edit_IN1A
  Bytes temperatureLowText;             // Edit_IN2A
  Bytes temperatureNormalText;          // Edit_IN3A
  Bytes statusQueryWord;                // Edit_Out2zal
  SmsLimit smsLimit;                    // Edit_LimitSMS, BoxFiltrSMS
  std::uint8_t callLimit = 0;           // Edit_LimitVoice
  std::uint8_t tempMinCode = 0;         // TempMinCode
  std::uint8_t tempMaxCode = 0;         // TempMaxCode
  std::uint8_t tempCorrectionCode = 0;  // TempCorrectionCode
  std::uint8_t logIntervalMinutes = 0;  // TempZapisz
  Bytes batteryChargedText;             // Edit_IN4A
  Bytes batteryDischargedText;          // Edit_IN4N
  bool callOnTemperatureAlarm = false;  // VoiceBox

  friend bool operator==(const ConfigurationRecord&, const ConfigurationRecord&) = default;
};

// The whole file, magic to checksum. Throws std::length_error for a text longer than a
// length byte can count, rather than cutting it.
Bytes EncodeConfigurationFile(const ConfigurationRecord& record);

// The items of a file that has passed CheckFileImage (its last byte is the checksum, which
// is not read as an item). Nothing when the items run into the checksum or past the end, so
// a cut file is never applied in part, and nothing when bytes follow the last item: such a
// file is no configuration file of this format. Reserved items are passed over whatever
// they hold.
std::optional<ConfigurationRecord> DecodeConfigurationFile(const Bytes& file);

}  // namespace kr4
