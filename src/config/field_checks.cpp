/*
 * Checks a parameter's write payload before it leaves the window or after it comes from a file.
 * The value is tested first and the carrier's length limit second, so a payload failing both is
 * reported as invalid, not as too long.
 */
#include "config/field_checks.h"

#include "config/parameter_values.h"
#include "config/sms_limit.h"
#include "link/frames.h"
#include "text/cp1250.h"
#include "text/polish_count.h"

namespace kr4 {

namespace {

std::size_t MaxTextLength(Carrier carrier) {
  return carrier == Carrier::kFrame ? kMaxRequestPayload : kMaxFileTextLength;
}

bool InRange(const NumberRange& range, int value) { return value >= range.min && value <= range.max; }

// Whether the row's field could hold the payload's value.
bool FieldCouldHold(const Parameter& parameter, const Bytes& payload) {
  // Must come first: the cases below read payload[0], which an empty payload does not have.
  if (!HasSizeOfItsRow(parameter, payload)) {
    return false;
  }
  switch (parameter.kind) {
    case ParameterKind::kText:
      // The filter works on UTF-8, so the Windows-1250 bytes are converted first. A text row must
      // have its typing set.
      return FilterKeepsWhole(parameter.typing->filter, Cp1250ToUtf8(payload));
    case ParameterKind::kSmsLimit:
      return InRange(parameter.range, DecodeSmsLimitByte(payload[0]).limit);
    case ParameterKind::kNumberByte:
      return InRange(parameter.range, payload[0]);
    case ParameterKind::kTempThresholds:
    case ParameterKind::kTempCorrection:
    case ParameterKind::kFlag:
      // For these kinds the size alone decides.
      return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> RefusalOfPayload(const Parameter& parameter, const Bytes& payload,
                                            Carrier carrier) {
  if (!FieldCouldHold(parameter, payload)) {
    return InvalidValueMessage(parameter.label);
  }
  const std::size_t maxLength = MaxTextLength(carrier);
  if (payload.size() > maxLength) {
    return "Tekst za długi: " + std::string(parameter.label) + " (najwyżej " +
           CountWithNoun(static_cast<int>(maxLength), "znak", "znaki", "znaków") + ")";
  }
  return std::nullopt;
}

std::string InvalidValueMessage(std::string_view label) {
  return "Nieprawidłowa wartość: " + std::string(label);
}

}  // namespace kr4
