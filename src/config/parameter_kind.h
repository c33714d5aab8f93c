#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace kr4 {

struct Parameter;

// One way an operator's text sets a kind's value: the whole value, or one part of a value of
// two (the SMS limit and its filter share a byte, the two thresholds a write).
struct KindPart {
  // The payload with this part set from the text, the rest kept from `current` (a payload of
  // the kind's size); nothing when the text is no value of the part.
  std::optional<Bytes> (*set)(const Parameter& parameter, const Bytes& current, std::string_view text);
  // Why the text is no value of the part, UTF-8; a secret's value never shows.
  std::string (*refuse)(const Parameter& parameter, std::string_view text);
  // kr4ctl's help gives the parameter's range beside the part's name.
  bool rangeInHelp = false;
};

// How one kind of parameter travels and shows: the reply it is read from, the payload it is
// written with, its text, how an operator's text sets it and what values it may hold. Every
// face, the files and the traffic log go through these, so a kind is described once.
struct ParameterKind {
  // Bytes of every payload; 0 for a text, which has any length.
  std::size_t payloadSize;
  // The payload of the value a read reply carries: a text without its terminator, a flag
  // as 0 or 1. Nothing for a reply too short for the kind; nothing is read past its end.
  std::optional<Bytes> (*decodeReply)(const Bytes& reply);
  // The value as the window shows it, UTF-8, of a payload of the kind's size.
  std::string (*show)(const Parameter& parameter, const Bytes& payload);
  // Why a payload of the kind's size is no value typing could give; nothing when it is one.
  std::optional<std::string> (*check)(const Parameter& parameter, const Bytes& payload);
  // Why a field's text gives the kind no payload at all, UTF-8.
  std::string (*refuseTyped)(const Parameter& parameter, std::string_view text);
  // How kr4ctl's names set it: one part, or two that share the payload.
  std::array<KindPart, 2> parts;
  std::size_t partCount = 1;

  // Whether the payload has the kind's size.
  bool Fits(const Bytes& payload) const { return payloadSize == 0 || payload.size() == payloadSize; }
  // The payload from an operator's text for the whole value (a kind of one part).
  std::optional<Bytes> Parse(const Parameter& parameter, std::string_view text) const {
    return parts[0].set(parameter, Bytes(payloadSize, 0), text);
  }
};

namespace kind {
// Windows-1250 text; a reply ends it with a zero byte.
extern const ParameterKind kText;
// One byte: the limit in bits 0-6, the SMS filter in bit 7.
extern const ParameterKind kSmsLimit;
// Two bytes: TempMinCode, TempMaxCode.
extern const ParameterKind kTempThresholds;
// One byte: TempCorrectionCode.
extern const ParameterKind kTempCorrection;
// One byte: a field's decimal number within the parameter's range.
extern const ParameterKind kNumberByte;
// One byte: 1 ticked, 0 not; a reply's non-zero byte reads as ticked.
extern const ParameterKind kFlag;
}  // namespace kind

}  // namespace kr4
