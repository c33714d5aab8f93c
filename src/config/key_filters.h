#pragma once

#include <string>
#include <string_view>

namespace kr4 {

inline constexpr char32_t kEnterKey = 13;
inline constexpr char32_t kBackspaceKey = 8;

// The character sets of the fields' key handlers. A typed character outside its field's set
// is dropped. Enter and Backspace pass the digit sets as editing keys.
bool IsDigitKey(char32_t key);        // Edit_haslo, Edit_pin, Edit_LimitSMS, Edit_LimitVoice
bool IsPhoneNumberKey(char32_t key);  // Edit_operator, Edit_Tel1 .. Edit_Tel4: digits and '+'
bool IsNonBlankKey(char32_t key);     // Edit_Out2zal: everything but the blank
bool IsAnyKey(char32_t key);          // the alarm texts: everything

enum class KeyFilter { kDigits, kPhoneNumber, kNonBlank, kAny };

// What the operator may type or paste into an edit field: its filter's characters and at
// most maxLength of them, each one byte in Windows-1250.
struct TypedText {
  KeyFilter filter;
  int maxLength;
};

// Whether a typed character reaches the field: in the filter's set and one that
// Windows-1250 can carry, so a field never holds what a write or a save cannot send.
bool AcceptsTypedKey(KeyFilter filter, char32_t key);

// The characters of pasted or dropped UTF-8 text that the field keeps, by the same rules as
// typed keys; control characters (Enter, Backspace and the like) are editing keys, not
// text, so none is kept.
std::string FilterPastedText(std::string_view text, KeyFilter filter);

// Whether typing or pasting could have put the whole UTF-8 text into a field of this filter:
// what a file or the controller puts there passes no key filter, so it is checked by this.
bool FilterKeepsWhole(KeyFilter filter, std::string_view text);

}  // namespace kr4
