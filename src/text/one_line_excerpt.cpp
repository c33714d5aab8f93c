/*
 * Works on decoded code points rather than bytes, so neither the length limit nor the cut can
 * split a multi-byte character.
 */
#include "text/one_line_excerpt.h"

#include "text/utf8.h"

namespace kr4 {

namespace {

constexpr char32_t kEllipsis = U'\u2026';

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string OneLineExcerpt(std::string_view text, std::size_t maxCharacters) {
  std::u32string characters = DecodeUtf8(text);
  for (char32_t& c : characters) {
    if (IsControl(c)) {
      c = U'?';
    }
  }
  if (characters.size() > maxCharacters) {
    const std::size_t kept = maxCharacters - 1;  // the ellipsis takes one
    // The start gets the odd character: with maxCharacters 10, kept is 9, start is 5, and the last
    // 4 characters follow the ellipsis.
    const std::size_t start = (kept + 1) / 2;
    characters =
        characters.substr(0, start) + kEllipsis + characters.substr(characters.size() - (kept - start));
  }
  std::string shown;
  for (const char32_t c : characters) {
    AppendUtf8(shown, c);
  }
  return shown;
}

}  // namespace kr4
