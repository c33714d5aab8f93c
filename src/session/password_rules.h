#pragma once

#include <string_view>

namespace kr4 {

// The login takes exactly four digits, so a new password must be one it can send.
bool IsValidNewPassword(std::string_view text);

inline constexpr std::string_view kInvalidNewPasswordMessage = "Hasło musi mieć 4 cyfry";

}  // namespace kr4
