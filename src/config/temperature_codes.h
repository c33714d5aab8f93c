#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kr4 {

// TempMinCode and TempMaxCode: degrees + 128, so 0 to 255 stand for -128 to +127.
// TempCorrectionCode: bit 7 the sign (set: negative), bits 0-6 quarter degrees.

inline constexpr std::uint8_t kTempMinStartCode = 132;       // +4
inline constexpr std::uint8_t kTempMaxStartCode = 138;       // +10
inline constexpr std::uint8_t kTempCorrectionStartCode = 0;  // +0,0

// Whole degrees of a threshold code: 4 for 132, -128 for 0.
int ThresholdDegrees(std::uint8_t code);

// "+4" for 132, "+0" for 128, "-1" for 127, "-128" for 0, "+127" for 255.
std::string FormatTempThreshold(std::uint8_t code);

// Degrees with a comma and the hundredths without a leading zero: "+0,0", "+0,25", "+1,0",
// "-0,50"; 0 and 128 both show "+0,0".
std::string FormatTempCorrection(std::uint8_t code);

// The threshold code of whole degrees with an optional sign ("-5", "+30", "4"), the reverse
// of FormatTempThreshold; nothing outside -128 to +127 or for any other text.
std::optional<std::uint8_t> ParseTempThreshold(std::string_view text);

// The correction code of degrees in steps of 0,25 with a comma or a point ("-0,25", "+1.5"),
// the reverse of FormatTempCorrection; nothing outside -31,50 to +31,75 or off the steps.
std::optional<std::uint8_t> ParseTempCorrection(std::string_view text);

// One quarter degree down: +0,25 -> +0,0 -> -0,25 ...; stops at -31,50 (254).
std::uint8_t CorrectionStepDown(std::uint8_t code);
// One quarter degree up: ... -0,25 -> +0,0 -> +0,25 ...; stops at +31,75 (127).
std::uint8_t CorrectionStepUp(std::uint8_t code);

// One degree; a threshold stops at 0 (-128) and 255 (+127).
std::uint8_t ThresholdStepDown(std::uint8_t code);
std::uint8_t ThresholdStepUp(std::uint8_t code);

// The log interval in minutes, stepped on the low 8 bits of the field's number:
// down stops at 1 (0 stays 0), up stops at 255.
std::uint8_t IntervalStepDown(int minutes);
std::uint8_t IntervalStepUp(int minutes);

}  // namespace kr4
