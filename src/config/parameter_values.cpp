/*
 * Brings parameter values into one common form, the write payload, so that they can be compared
 * byte by byte and shown as text. A read reply first goes through PayloadOfReadReply, which drops
 * what a write would not send; the results fill a ParameterValues array indexed by table row.
 * CompareParameterValues then walks the table, decides on the bytes and uses ParameterValueText
 * just for display.
 */
#include "config/parameter_values.h"

#include <algorithm>

#include "config/parameter_encoding.h"
#include "config/temperature_codes.h"
#include "text/cp1250.h"

namespace kr4 {

namespace {

constexpr const char* kUnknownText = "—";

std::string YesNo(bool yes) { return yes ? "tak" : "nie"; }

// A payload of a size its row never has: its bytes, so that it still shows as different.
std::string HexText(const Bytes& payload) {
  // Two digits a byte with spaces between: 0x0A 0xFF gives "0A FF", and an empty payload gives
  // empty text.
  std::string text;
  for (const std::uint8_t byte : payload) {
    if (!text.empty()) text += ' ';
    text += "0123456789ABCDEF"[byte >> 4];
    text += "0123456789ABCDEF"[byte & 0x0F];
  }
  return text;
}

}  // namespace

bool AllKnown(const ParameterValues& values) {
  return std::all_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); });
}

// Decides whether ParameterValueText may index the payload, so a kind added to the enum needs its
// size here; without one it falls through to false and shows as hex.
bool HasSizeOfItsRow(const Parameter& parameter, const Bytes& payload) {
  switch (parameter.kind) {
    case ParameterKind::kText:
      return true;
    case ParameterKind::kTempThresholds:
      return payload.size() == 2;
    case ParameterKind::kSmsLimit:
    case ParameterKind::kTempCorrection:
    case ParameterKind::kNumberByte:
    case ParameterKind::kFlag:
      return payload.size() == 1;
  }
  return false;
}

std::optional<Bytes> PayloadOfReadReply(const Parameter& parameter, const Bytes& reply) {
  switch (parameter.kind) {
    case ParameterKind::kText:
      // Without a zero byte the whole reply is the text, so this case cannot fail.
      return Bytes(reply.begin(), std::find(reply.begin(), reply.end(), std::uint8_t{0}));
    case ParameterKind::kSmsLimit:
    case ParameterKind::kTempCorrection:
    case ParameterKind::kNumberByte:
      // Decoding and encoding again trims the reply to its one byte: 05 09 becomes 05. The limit
      // and its filter bit travel together, so that byte needs no splitting here.
      if (const std::optional<std::uint8_t> value = DecodeByteReply(reply)) {
        return EncodeBytePayload(*value);
      }
      return std::nullopt;
    case ParameterKind::kTempThresholds:
      if (const std::optional<TempThresholdCodes> codes = DecodeTempThresholdsReply(reply)) {
        return EncodeTempThresholdsPayload(codes->minCode, codes->maxCode);
      }
      return std::nullopt;
    case ParameterKind::kFlag:
      // Makes flags comparable: a reply of 0x05 becomes 1, the same payload a ticked box sends.
      if (const std::optional<bool> ticked = DecodeFlagReply(reply)) {
        return EncodeFlagPayload(*ticked);
      }
      return std::nullopt;
  }
  return std::nullopt;
}

std::string ParameterValueText(const Parameter& parameter, const std::optional<Bytes>& payload) {
  if (!payload) {
    return kUnknownText;
  }
  const Bytes& bytes = *payload;
  if (parameter.kind == ParameterKind::kText) {
    // Comes before the test for a secret, so an empty PIN shows as empty and not as hidden.
    if (bytes.empty()) {
      return "(pusty)";
    }
    return parameter.secret ? kHiddenValueText : Cp1250ToUtf8(bytes);
  }
  // Must stay ahead of the switch, which reads bytes[0] and bytes[1] without a further check.
  if (!HasSizeOfItsRow(parameter, bytes)) {
    return HexText(bytes);
  }
  switch (parameter.kind) {
    case ParameterKind::kSmsLimit: {
      const SmsLimit value = DecodeSmsLimitByte(bytes[0]);
      return std::to_string(value.limit) + ", filtr: " + YesNo(value.filter);
    }
    case ParameterKind::kTempThresholds:
      return FormatTempThreshold(bytes[0]) + " / " + FormatTempThreshold(bytes[1]);
    case ParameterKind::kTempCorrection:
      return FormatTempCorrection(bytes[0]);
    case ParameterKind::kNumberByte:
      return std::to_string(bytes[0]);
    case ParameterKind::kFlag:
      return YesNo(bytes[0] != 0);
    // Texts have already returned above; the case is here so that the switch names each kind.
    case ParameterKind::kText:
      break;
  }
  return HexText(bytes);
}

std::vector<ValueDifference> CompareParameterValues(const ParameterValues& before,
                                                    const ParameterValues& after) {
  std::vector<ValueDifference> differences;
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& old = before[IndexOf(parameter)];
    const std::optional<Bytes>& now = after[IndexOf(parameter)];
    // Compares the bytes and not the shown texts, so a difference may list two equal texts: two
    // different PINs both show as kHiddenValueText, and the correction codes 0 and 128 both show
    // "+0,0".
    if (old != now) {
      differences.push_back({parameter.row, std::string(parameter.label), ParameterValueText(parameter, old),
                             ParameterValueText(parameter, now)});
    }
  }
  return differences;
}

}  // namespace kr4
