#pragma once

#include <string>

#include "cli/command_options.h"

namespace kr4 {

// The help texts, UTF-8: the program's, and each command's (`kr4ctl write --help` lists the
// parameter names).
std::string ProgramHelp();
std::string CommandHelp(Command command);

}  // namespace kr4
