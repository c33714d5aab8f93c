/*
 * Decides which characters a field accepts, typed or pasted. Both ways go through AcceptsTypedKey,
 * which joins the field's own set with what Windows-1250 can encode; pasted text must also be free
 * of control characters.
 */
#include "config/key_filters.h"

#include "text/cp1250.h"
#include "text/utf8.h"

namespace kr4 {

namespace {

bool IsEditingKey(char32_t key) { return key == kEnterKey || key == kBackspaceKey; }

bool IsDigit(char32_t key) { return key >= U'0' && key <= U'9'; }

// Covers 0x00 to 0x1F and 0x7F to 0x9F.
bool IsControlCharacter(char32_t key) { return key < 0x20 || (key >= 0x7F && key < 0xA0); }

bool InFilterSet(KeyFilter filter, char32_t key) {
  switch (filter) {
    case KeyFilter::kDigits:
      return IsDigitKey(key);
    case KeyFilter::kPhoneNumber:
      return IsPhoneNumberKey(key);
    case KeyFilter::kNonBlank:
      return IsNonBlankKey(key);
    case KeyFilter::kAny:
      return IsAnyKey(key);
  }
  return false;
}

}  // namespace

bool IsDigitKey(char32_t key) { return IsEditingKey(key) || IsDigit(key); }

bool IsPhoneNumberKey(char32_t key) { return IsDigitKey(key) || key == U'+'; }

bool IsNonBlankKey(char32_t key) { return key != U' '; }

bool IsAnyKey(char32_t /*key*/) { return true; }

bool AcceptsTypedKey(KeyFilter filter, char32_t key) {
  return InFilterSet(filter, key) && IsWindows1250Encodable(key);
}

std::string FilterPastedText(std::string_view text, KeyFilter filter) {
  std::string kept;
  for (char32_t character : DecodeUtf8(text)) {
    // The digit sets let Enter and Backspace through, so control characters are dropped
    // separately: "12", a carriage return and "3" give "123".
    if (!IsControlCharacter(character) && AcceptsTypedKey(filter, character)) {
      AppendUtf8(kept, character);
    }
  }
  return kept;
}

bool FilterKeepsWhole(KeyFilter filter, std::string_view text) {
  // Any dropped character makes the result differ; an empty text passes.
  return FilterPastedText(text, filter) == text;
}

}  // namespace kr4
