#pragma once

#include <optional>
#include <string>

namespace kr4 {

// A four-digit code (the access code, a new one) from where a script or an operator keeps it,
// never from the command line.
struct CodeSource {
  std::string file;        // a file whose first line is the code; empty for none
  std::string variable;    // an environment variable that holds it
  std::string prompt;      // asked on the terminal, without echo, when neither gives it
  bool confirm = false;    // the terminal asks twice and the two must agree
};

// The code, or the message (UTF-8) that says why there is none.
struct CodeResult {
  std::optional<std::string> code;
  std::string refusal;
};

// The file first, then the variable, then the terminal. The code is four digits.
CodeResult ReadCode(const CodeSource& source);

// True when standard input and standard error are a terminal, so the operator can be asked.
bool CanAskOperator();
// Asks a yes/no question on the terminal; true for "t" or "tak".
bool AskOperator(const std::string& question);

}  // namespace kr4
