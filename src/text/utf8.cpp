/*
 * Converts between UTF-8 bytes and code points in both directions. Decoding takes the sequence
 * length from the lead byte, gathers six bits from each continuation byte and judges the finished
 * value only afterwards, so a rejected sequence is stepped over as one unit. Encoding is the
 * reverse split of the bits and does no checking of its own.
 */
#include "text/utf8.h"

#include <cstdint>

namespace kr4 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct SequenceShape {
  int length;         // bytes in the sequence, 0 for a byte that cannot lead one
  char32_t leadBits;  // the code point bits the lead byte carries
  char32_t minimum;   // smallest code point this length may encode
};

SequenceShape ShapeOf(unsigned char lead) {
  if (lead < 0x80) return {1, lead, 0};
  if ((lead & 0xE0) == 0xC0) return {2, static_cast<char32_t>(lead & 0x1F), 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, static_cast<char32_t>(lead & 0x0F), 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, static_cast<char32_t>(lead & 0x07), 0x10000};
  return {0, 0, 0};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codePoints;
  std::size_t index = 0;
  while (index < text.size()) {
    const SequenceShape shape = ShapeOf(static_cast<unsigned char>(text[index]));
    if (shape.length == 0) {
      codePoints.push_back(kReplacementCharacter);
      ++index;
      continue;
    }
    char32_t codePoint = shape.leadBits;
    int taken = 1;
    // Stops at the first byte that is no continuation and leaves it to be decoded by itself: E2 82
    // 41 gives one U+FFFD and then 'A'.
    while (taken < shape.length && index + taken < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[index + taken]))) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index + taken]) & 0x3F);
      ++taken;
    }
    const bool complete = taken == shape.length;
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80 and would
    // otherwise pass as a second spelling of NUL.
    if (!complete || codePoint < shape.minimum || surrogate || codePoint > 0x10FFFF) {
      codePoint = kReplacementCharacter;
    }
    codePoints.push_back(codePoint);
    index += static_cast<std::size_t>(taken);
  }
  return codePoints;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  auto put = [&text](std::uint32_t byte) { text.push_back(static_cast<char>(byte)); };
  const std::uint32_t c = codePoint;
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For example U+2026 splits into 2, 0 and 0x26, written as E2 80 A6.
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

}  // namespace kr4
