#pragma once

#include "config/exit_rules.h"
#include "config/key_filters.h"
#include "settings.h"

namespace kr4 {

// The access code of the login field and of the new password: no parameter of the
// controller, but typed and left like one. The login sends exactly four digits, so a
// longer code would lock the operator out.
inline constexpr TypedText kAccessCodeTyping{KeyFilter::kDigits, 4};
inline constexpr ExitRule kAccessCodeExitRule{4, settings::kDefaultAccessCode};

}  // namespace kr4
