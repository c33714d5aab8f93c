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

// The file first, then the variable, then the terminal. The code passes the access code's
// check (four digits); a refusal names the file or the variable, never the code.
CodeResult ReadCode(const CodeSource& source);

// The SIM PIN to write in place of the file's: from `file` (--pin-file) or else the variable
// KR4_PIN; four digits. No code and no refusal when neither gives one.
CodeResult ReadSimPin(const std::string& file);

// True when the process has a controlling terminal, so the operator can be asked, whatever
// standard input and standard error are (a pipe, a file, a log).
bool CanAskOperator();
// Asks a yes/no question on the controlling terminal; true for "t" or "tak".
bool AskOperator(const std::string& question);

}  // namespace kr4
