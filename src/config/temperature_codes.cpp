#include "config/temperature_codes.h"

#include "config/number_field.h"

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

namespace {

// The sign in front of a magnitude, taken off the text: true for a '-'.
bool TakeSign(std::string_view& text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  return negative;
}

}  // namespace

std::optional<std::uint8_t> ParseTempThreshold(std::string_view text) {
  const bool negative = TakeSign(text);
  const std::optional<int> magnitude = ParseNumberField(text, 0, kThresholdZeroCode);
  if (!magnitude) {
    return std::nullopt;
  }
  const int degrees = negative ? -*magnitude : *magnitude;
  if (degrees < -kThresholdZeroCode || degrees > 127) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(degrees + kThresholdZeroCode);
}

std::optional<std::uint8_t> ParseTempCorrection(std::string_view text) {
  const bool negative = TakeSign(text);
  const std::size_t separator = text.find_first_of(",.");
  const std::string_view whole = text.substr(0, separator);
  std::string fraction(separator == std::string_view::npos ? "" : text.substr(separator + 1));
  if (fraction.size() > 2) {
    return std::nullopt;
  }
  fraction.resize(2, '0');
  const std::optional<int> degrees = ParseNumberField(whole, 0, 31);
  const std::optional<int> hundredths = ParseNumberField(fraction, 0, 99);
  if (!degrees || !hundredths || *hundredths % kHundredthsPerStep != 0) {
    return std::nullopt;
  }
  const int quarters = *degrees * 4 + *hundredths / kHundredthsPerStep;
  if (!negative || quarters == 0) {
    return quarters <= 127 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(quarters)) : std::nullopt;
  }
  // 254 (-31,50) is the lowest code the spin button makes.
  return quarters <= 126 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(kCorrectionSignBit | quarters))
                         : std::nullopt;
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
