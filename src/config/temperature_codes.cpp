#include "config/temperature_codes.h"

namespace kr4 {

namespace {

constexpr int kThresholdZeroCode = 128;
constexpr int kCorrectionSignBit = 128;
constexpr int kNegativeQuarterCode = 129;  // -0,25
constexpr int kHundredthsPerStep = 25;

}  // namespace

int ThresholdDegrees(std::uint8_t code) { return code - kThresholdZeroCode; }

std::string FormatTempThreshold(std::uint8_t code) {
  if (code > 127) {
    return "+" + std::to_string(code - kThresholdZeroCode);
  }
  return "-" + std::to_string(kThresholdZeroCode - code);
}

std::string FormatTempCorrection(std::uint8_t code) {
  const char* sign = code > kCorrectionSignBit ? "-" : "+";
  const int magnitude = code > 127 ? code - kCorrectionSignBit : code;
  const int hundredths = magnitude * kHundredthsPerStep;
  return sign + std::to_string(hundredths / 100) + "," + std::to_string(hundredths % 100);
}

// The steps never produce 128 (a negative zero) or 255; when one of them arrives from the
// controller or a file, down leaves 128 as it is and up turns it into 127.
std::uint8_t CorrectionStepDown(std::uint8_t code) {
  int next = code;
  if (next == 0) {
    next = kNegativeQuarterCode;
  } else {
    if (next < kCorrectionSignBit) --next;
    if (next > kCorrectionSignBit) ++next;
  }
  // 254 + 1 lands here; so does 255 + 1, which keeps a 255 from the controller or a file
  // at the lowest code the buttons make instead of letting it wrap to +0,0.
  if (next >= 255) next = 254;
  return static_cast<std::uint8_t>(next);
}

std::uint8_t CorrectionStepUp(std::uint8_t code) {
  int next = code;
  if (next == kNegativeQuarterCode) {
    next = 0;
  } else {
    if (next < kCorrectionSignBit) ++next;
    if (next > kNegativeQuarterCode) --next;
  }
  if (next == kCorrectionSignBit) next = 127;
  return static_cast<std::uint8_t>(next);
}

std::uint8_t ThresholdStepDown(std::uint8_t code) { return code > 0 ? code - 1 : code; }

std::uint8_t ThresholdStepUp(std::uint8_t code) { return code < 255 ? code + 1 : code; }

std::uint8_t IntervalStepDown(int minutes) {
  const auto value = static_cast<std::uint8_t>(minutes);
  return value > 1 ? value - 1 : value;
}

std::uint8_t IntervalStepUp(int minutes) {
  const auto value = static_cast<std::uint8_t>(minutes);
  return value < 255 ? value + 1 : value;
}

}  // namespace kr4
