#include "config/parameter_kind.h"

#include <algorithm>

#include "config/field_checks.h"
#include "config/number_field.h"
#include "config/parameter_encoding.h"
#include "config/parameter_table.h"
#include "config/parameter_values.h"
#include "config/sms_limit.h"
#include "config/temperature_codes.h"
#include "text/cp1250.h"

namespace kr4 {

namespace {

std::string YesNo(bool yes) { return yes ? "tak" : "nie"; }

std::optional<bool> ParseYesNo(std::string_view text) {
  if (text == "tak" || text == "1") {
    return true;
  }
  if (text == "nie" || text == "0") {
    return false;
  }
  return std::nullopt;
}

std::optional<Bytes> ByteOfReply(const Bytes& reply) {
  if (const std::optional<std::uint8_t> value = DecodeByteReply(reply)) {
    return EncodeBytePayload(*value);
  }
  return std::nullopt;
}

std::optional<std::string> NoCheck(const Parameter&, const Bytes&) { return std::nullopt; }

// A kind with no field of its own text: the message names the field and the text alone.
std::string RefusedAsIs(const Parameter& parameter, std::string_view text) {
  return InvalidValueMessage(parameter.label, text, "");
}

std::string RefusedOutOfRange(const Parameter& parameter, std::string_view text) {
  return InvalidValueMessage(parameter.label, text, RangeText(parameter.range));
}

std::string RefusedNotYesNo(const Parameter& parameter, std::string_view text) {
  return InvalidValueMessage(parameter.label, text, "tak lub nie");
}

std::optional<int> NumberOfRange(const Parameter& parameter, std::string_view text) {
  return ParseNumberField(text, parameter.range.min, parameter.range.max);
}

// A text.

std::optional<Bytes> TextOfReply(const Bytes& reply) {
  return Bytes(reply.begin(), std::find(reply.begin(), reply.end(), std::uint8_t{0}));
}

std::string ShowText(const Parameter& parameter, const Bytes& payload) {
  if (payload.empty()) {
    return "(pusty)";
  }
  return parameter.secret ? kHiddenValueText : Cp1250ToUtf8(payload);
}

std::optional<std::string> CheckText(const Parameter& parameter, const Bytes& payload) {
  return RefusalOfText(parameter, Cp1250ToUtf8(payload));
}

std::string RefusedText(const Parameter& parameter, std::string_view text) {
  return RefusalOfText(parameter, text)
      .value_or(InvalidValueMessage(parameter.label, ShownValue(parameter, text), "niedozwolony znak"));
}

std::optional<Bytes> SetText(const Parameter&, const Bytes&, std::string_view text) {
  return EncodeTextPayload(text);
}

// The SMS limit and its filter.

std::string ShowSmsLimit(const Parameter&, const Bytes& payload) {
  const SmsLimit value = DecodeSmsLimitByte(payload[0]);
  return std::to_string(value.limit) + ", filtr: " + YesNo(value.filter);
}

std::optional<std::string> CheckSmsLimit(const Parameter& parameter, const Bytes& payload) {
  return RefusalOfNumber(parameter, DecodeSmsLimitByte(payload[0]).limit);
}

SmsLimit CurrentSmsLimit(const Bytes& current) { return DecodeSmsLimitByte(current.empty() ? 0 : current.front()); }

std::optional<Bytes> SetSmsLimit(const Parameter& parameter, const Bytes& current, std::string_view text) {
  const std::optional<int> number = NumberOfRange(parameter, text);
  if (!number) {
    return std::nullopt;
  }
  SmsLimit value = CurrentSmsLimit(current);
  value.limit = static_cast<std::uint8_t>(*number);
  return EncodeSmsLimitPayload(value);
}

std::optional<Bytes> SetSmsFilter(const Parameter&, const Bytes& current, std::string_view text) {
  const std::optional<bool> filter = ParseYesNo(text);
  if (!filter) {
    return std::nullopt;
  }
  SmsLimit value = CurrentSmsLimit(current);
  value.filter = *filter;
  return EncodeSmsLimitPayload(value);
}

// The two temperature thresholds.

std::optional<Bytes> ThresholdsOfReply(const Bytes& reply) {
  if (const std::optional<TempThresholdCodes> codes = DecodeTempThresholdsReply(reply)) {
    return EncodeTempThresholdsPayload(codes->minCode, codes->maxCode);
  }
  return std::nullopt;
}

std::string ShowThresholds(const Parameter&, const Bytes& payload) {
  return FormatTempThreshold(payload[0]) + " / " + FormatTempThreshold(payload[1]);
}

template <std::size_t kByte>
std::optional<Bytes> SetThreshold(const Parameter&, const Bytes& current, std::string_view text) {
  const std::optional<std::uint8_t> code = ParseTempThreshold(text);
  if (!code || current.size() < 2) {
    return std::nullopt;
  }
  Bytes payload{current[0], current[1]};
  payload[kByte] = *code;
  return payload;
}

std::string RefusedThreshold(const Parameter& parameter, std::string_view text) {
  return InvalidValueMessage(parameter.label, text, "od -128 do +127");
}

// The temperature correction.

std::string ShowCorrection(const Parameter&, const Bytes& payload) { return FormatTempCorrection(payload[0]); }

std::optional<Bytes> SetCorrection(const Parameter&, const Bytes&, std::string_view text) {
  const std::optional<std::uint8_t> code = ParseTempCorrection(text);
  return code ? std::optional<Bytes>(EncodeBytePayload(*code)) : std::nullopt;
}

std::string RefusedCorrection(const Parameter& parameter, std::string_view text) {
  return InvalidValueMessage(parameter.label, text, "od -31,50 do +31,75 co 0,25");
}

// A number in one byte.

std::string ShowNumber(const Parameter&, const Bytes& payload) { return std::to_string(payload[0]); }

std::optional<std::string> CheckNumber(const Parameter& parameter, const Bytes& payload) {
  return RefusalOfNumber(parameter, payload[0]);
}

std::optional<Bytes> SetNumber(const Parameter& parameter, const Bytes&, std::string_view text) {
  const std::optional<int> number = NumberOfRange(parameter, text);
  return number ? std::optional<Bytes>(EncodeBytePayload(static_cast<std::uint8_t>(*number))) : std::nullopt;
}

// A flag.

std::optional<Bytes> FlagOfReply(const Bytes& reply) {
  if (const std::optional<bool> ticked = DecodeFlagReply(reply)) {
    return EncodeFlagPayload(*ticked);
  }
  return std::nullopt;
}

std::string ShowFlag(const Parameter&, const Bytes& payload) { return YesNo(payload[0] != 0); }

std::optional<Bytes> SetFlag(const Parameter&, const Bytes&, std::string_view text) {
  const std::optional<bool> flag = ParseYesNo(text);
  return flag ? std::optional<Bytes>(EncodeFlagPayload(*flag)) : std::nullopt;
}

}  // namespace

namespace kind {

const ParameterKind kText{
    .payloadSize = 0,
    .decodeReply = TextOfReply,
    .show = ShowText,
    .check = CheckText,
    .refuseTyped = RefusedText,
    .parts = {{{.set = SetText, .refuse = RefusedText}}},
};

const ParameterKind kSmsLimit{
    .payloadSize = 1,
    .decodeReply = ByteOfReply,
    .show = ShowSmsLimit,
    .check = CheckSmsLimit,
    .refuseTyped = RefusedOutOfRange,
    .parts = {{{.set = SetSmsLimit, .refuse = RefusedOutOfRange, .rangeInHelp = true},
               {.set = SetSmsFilter, .refuse = RefusedNotYesNo}}},
    .partCount = 2,
};

const ParameterKind kTempThresholds{
    .payloadSize = 2,
    .decodeReply = ThresholdsOfReply,
    .show = ShowThresholds,
    .check = NoCheck,
    .refuseTyped = RefusedAsIs,
    .parts = {{{.set = SetThreshold<0>, .refuse = RefusedThreshold},
               {.set = SetThreshold<1>, .refuse = RefusedThreshold}}},
    .partCount = 2,
};

const ParameterKind kTempCorrection{
    .payloadSize = 1,
    .decodeReply = ByteOfReply,
    .show = ShowCorrection,
    .check = NoCheck,
    .refuseTyped = RefusedAsIs,
    .parts = {{{.set = SetCorrection, .refuse = RefusedCorrection}}},
};

const ParameterKind kNumberByte{
    .payloadSize = 1,
    .decodeReply = ByteOfReply,
    .show = ShowNumber,
    .check = CheckNumber,
    .refuseTyped = RefusedOutOfRange,
    .parts = {{{.set = SetNumber, .refuse = RefusedOutOfRange, .rangeInHelp = true}}},
};

const ParameterKind kFlag{
    .payloadSize = 1,
    .decodeReply = FlagOfReply,
    .show = ShowFlag,
    .check = NoCheck,
    .refuseTyped = RefusedAsIs,
    .parts = {{{.set = SetFlag, .refuse = RefusedNotYesNo}}},
};

}  // namespace kind

}  // namespace kr4
