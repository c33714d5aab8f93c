#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "config/parameter_table.h"

namespace kr4 {

// What takes the window's values out: a write request, or a file, which holds the access
// code beside them.
enum class Carrier { kFrame, kFile };

// The one check of a parameter's value, whatever gave it: typing, a file or a backup,
// `--set`, a sites file's cell, the controller. Nothing when the payload is one that typing
// into its field could give: a text of its key filter's characters and of the length its
// field takes (the SIM PIN exactly four digits), a number within its field's range. Else the
// message naming the field, the value and why, as "Nieprawidłowa wartość: Telefon nr. 1
// „+48 600” – tylko cyfry i +"; a secret's value never shows.
std::optional<std::string> RefusalOfPayload(const Parameter& parameter, const Bytes& payload);

// What the kinds check with. A text's refusal when it is no text typing into the parameter's
// field could give: its key filter's characters and its field's length (the SIM PIN exactly
// four digits). A number's when it is outside the parameter's range, and the range's words
// ("od 0 do 99"). The value as a message may show it: nothing for a secret.
std::optional<std::string> RefusalOfText(const Parameter& parameter, std::string_view text);
std::optional<std::string> RefusalOfNumber(const Parameter& parameter, int value);
std::string RangeText(const NumberRange& range);
std::optional<std::string_view> ShownValue(const Parameter& parameter, std::string_view text);

// The message for a text that gives the row no payload at all: a number field's text that is
// no number of its range, a text with a character Windows-1250 has no byte for. UTF-8.
std::string RefusalOfUnusableText(const Parameter& parameter, std::string_view text);

// The access code names no parameter but is checked alike: four digits, never shown.
inline constexpr std::string_view kAccessCodeLabel = "Hasło dostępu";
std::optional<std::string> RefusalOfAccessCode(std::string_view code);

// "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99": the field's label, its value
// (UTF-8) made one short line, or "(ukryty)" for nothing (a secret), and why when `why` is
// not empty.
std::string InvalidValueMessage(std::string_view label, std::optional<std::string_view> value,
                                std::string_view why);

}  // namespace kr4
