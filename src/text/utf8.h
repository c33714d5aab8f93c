#pragma once

#include <string>
#include <string_view>

namespace kr4 {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Code points of UTF-8 text; every malformed sequence (bad lead or continuation byte,
// overlong form, surrogate, beyond U+10FFFF, cut short) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& text, char32_t codePoint);

}  // namespace kr4
