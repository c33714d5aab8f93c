#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace kr4 {

// Windows-1250, the one-byte text of the wire and of the files. Bytes 0x00-0x7F are ASCII.
// The five bytes the code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) decode to
// U+FFFD, which no byte encodes: such a text shows its damage and cannot be sent back unseen.

// The character a byte stands for.
char32_t Cp1250CodePoint(std::uint8_t byte);

// The byte for a character; nothing when the code page has none.
std::optional<std::uint8_t> Cp1250Byte(char32_t codePoint);

bool IsWindows1250Encodable(char32_t codePoint);

// Nothing when the text holds a character without a Windows-1250 byte (malformed UTF-8 included).
std::optional<Bytes> Utf8ToCp1250(std::string_view text);

std::string Cp1250ToUtf8(const Bytes& bytes);

}  // namespace kr4
