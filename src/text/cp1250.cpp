/*
 * Converts text between Windows-1250 bytes and UTF-8, one character at a time by way of code
 * points. ASCII maps to itself, and the upper 128 bytes share one table, indexed when decoding and
 * searched when encoding, so the two directions cannot disagree. Encoding is all or nothing, while
 * decoding puts U+FFFD where a byte has no character.
 */
#include "text/cp1250.h"

#include <array>

#include "text/utf8.h"

namespace kr4 {

namespace {

// Bytes 0x80 to 0xFF.
constexpr std::array<char32_t, 128> kUpperHalf = {
    U'\u20AC', U'\uFFFD', U'\u201A', U'\uFFFD', U'\u201E', U'\u2026', U'\u2020', U'\u2021',  // 80
    U'\uFFFD', U'\u2030', U'\u0160', U'\u2039', U'\u015A', U'\u0164', U'\u017D', U'\u0179',  // 88
    U'\uFFFD', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',  // 90
    U'\uFFFD', U'\u2122', U'\u0161', U'\u203A', U'\u015B', U'\u0165', U'\u017E', U'\u017A',  // 98
    U'\u00A0', U'\u02C7', U'\u02D8', U'\u0141', U'\u00A4', U'\u0104', U'\u00A6', U'\u00A7',  // A0
    U'\u00A8', U'\u00A9', U'\u015E', U'\u00AB', U'\u00AC', U'\u00AD', U'\u00AE', U'\u017B',  // A8
    U'\u00B0', U'\u00B1', U'\u02DB', U'\u0142', U'\u00B4', U'\u00B5', U'\u00B6', U'\u00B7',  // B0
    U'\u00B8', U'\u0105', U'\u015F', U'\u00BB', U'\u013D', U'\u02DD', U'\u013E', U'\u017C',  // B8
    U'\u0154', U'\u00C1', U'\u00C2', U'\u0102', U'\u00C4', U'\u0139', U'\u0106', U'\u00C7',  // C0
    U'\u010C', U'\u00C9', U'\u0118', U'\u00CB', U'\u011A', U'\u00CD', U'\u00CE', U'\u010E',  // C8
    U'\u0110', U'\u0143', U'\u0147', U'\u00D3', U'\u00D4', U'\u0150', U'\u00D6', U'\u00D7',  // D0
    U'\u0158', U'\u016E', U'\u00DA', U'\u0170', U'\u00DC', U'\u00DD', U'\u0162', U'\u00DF',  // D8
    U'\u0155', U'\u00E1', U'\u00E2', U'\u0103', U'\u00E4', U'\u013A', U'\u0107', U'\u00E7',  // E0
    U'\u010D', U'\u00E9', U'\u0119', U'\u00EB', U'\u011B', U'\u00ED', U'\u00EE', U'\u010F',  // E8
    U'\u0111', U'\u0144', U'\u0148', U'\u00F3', U'\u00F4', U'\u0151', U'\u00F6', U'\u00F7',  // F0
    U'\u0159', U'\u016F', U'\u00FA', U'\u0171', U'\u00FC', U'\u00FD', U'\u0163', U'\u02D9',  // F8
};

}  // namespace

char32_t Cp1250CodePoint(std::uint8_t byte) {
  if (byte < 0x80) {
    return byte;
  }
  // Byte 0x80 reads entry 0 and 0xFF entry 127, so the index cannot leave the table.
  return kUpperHalf[byte - 0x80];
}

std::optional<std::uint8_t> Cp1250Byte(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<std::uint8_t>(codePoint);
  }
  // The table holds U+FFFD in its undefined slots, so without this test the search below would
  // find the first of them and return 0x81.
  if (codePoint == kReplacementCharacter) {
    return std::nullopt;
  }
  for (std::size_t index = 0; index < kUpperHalf.size(); ++index) {
    if (kUpperHalf[index] == codePoint) {
      return static_cast<std::uint8_t>(0x80 + index);
    }
  }
  return std::nullopt;
}

bool IsWindows1250Encodable(char32_t codePoint) { return Cp1250Byte(codePoint).has_value(); }

std::optional<Bytes> Utf8ToCp1250(std::string_view text) {
  Bytes bytes;
  for (char32_t codePoint : DecodeUtf8(text)) {
    const std::optional<std::uint8_t> byte = Cp1250Byte(codePoint);
    if (!byte) {
      // One character without a byte discards what was gathered so far, so a caller cannot get a
      // shortened text. Empty input is different: it gives empty Bytes, not nothing.
      return std::nullopt;
    }
    bytes.push_back(*byte);
  }
  return bytes;
}

std::string Cp1250ToUtf8(const Bytes& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    // Each byte gives one character but may take several UTF-8 bytes, so the result can be longer
    // than the input. An undefined byte such as 0x81 does not survive the way back, because
    // Utf8ToCp1250 refuses U+FFFD.
    AppendUtf8(text, Cp1250CodePoint(byte));
  }
  return text;
}

}  // namespace kr4
