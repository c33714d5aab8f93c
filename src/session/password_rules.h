#pragma once

#include <string_view>

namespace kr4 {

// The login takes exactly four digits, so a new password must be one it can send.
bool IsValidNewPassword(std::string_view text);

inline constexpr std::string_view kInvalidNewPasswordMessage = "Hasło musi mieć 4 cyfry";
// The new code typed twice, differently: one of the two is a typo.
inline constexpr std::string_view kRepeatedPasswordDiffersMessage =
    "Powtórzone hasło różni się od nowego: wpisz je ponownie";
// The change has been taken; the code itself is never shown.
inline constexpr std::string_view kPasswordChangedMessage =
    "Hasło zmienione.\nOd teraz KR-4 przyjmuje tylko nowe hasło.";

}  // namespace kr4
