#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "config/parameter_table.h"

namespace kr4 {

// What takes a parameter's value out of the window: a write request's frame, 252 payload
// bytes at most, or an item of a configuration file, 255 bytes at most.
enum class Carrier { kFrame, kFile };

// A file's text item has one length byte.
inline constexpr std::size_t kMaxFileTextLength = 255;

// Nothing when the row's write payload is one that typing into its field could give and its
// carrier can take: a text of its key filter's characters, a number within its field's range,
// a text no longer than the carrier holds. Else the message naming the field, as
// "Nieprawidłowa wartość: PIN karty SIM" or "Tekst za długi: Rozład. (najwyżej 252 znaki)".
// Values from a file or the controller reach the fields past their key filters, so a write,
// a save and a load all check their values by this.
std::optional<std::string> RefusalOfPayload(const Parameter& parameter, const Bytes& payload,
                                            Carrier carrier);

// "Nieprawidłowa wartość: Limit SMS" for the label "Limit SMS".
std::string InvalidValueMessage(std::string_view label);

}  // namespace kr4
