/*
 * Obtains a four-digit code and asks yes/no questions on the terminal. ReadCode takes the first
 * source that is present, and a named file that fails is refused rather than passed over for the
 * next source. Whatever the source, the text is trimmed at its end and then checked for its four
 * digits. Prompts go to standard error, which leaves standard output to the program's results.
 */
#include "cli/secret_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace kr4 {

namespace {

bool IsFourDigits(const std::string& code) {
  return code.size() == 4 && std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; });
}

// Strips only the end: the carriage return of a CRLF file goes, while a leading blank stays and
// fails the digit check.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// Echo off for the line being typed, and back on whatever happens.
class EchoOff {
 public:
  EchoOff() {
#ifdef _WIN32
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    // Active only when the old mode was read and the new one set, so the destructor never applies
    // a mode that was not saved.
    active_ = GetConsoleMode(input_, &saved_) && SetConsoleMode(input_, saved_ & ~ENABLE_ECHO_INPUT);
#else
    active_ = tcgetattr(STDIN_FILENO, &saved_) == 0;
    if (active_) {
      termios quiet = saved_;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      // TCSAFLUSH also discards input still waiting in the terminal's queue, so keys pressed too
      // early do not become part of the code.
      active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
#endif
  }
  ~EchoOff() {
    if (active_) {
#ifdef _WIN32
      SetConsoleMode(input_, saved_);
#else
      tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
#endif
    }
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
#ifdef _WIN32
  HANDLE input_ = nullptr;
  DWORD saved_ = 0;
#else
  termios saved_{};
#endif
  bool active_ = false;
};

std::string AskHidden(const std::string& prompt) {
  std::cerr << prompt << std::flush;
  std::string line;
  {
    // The inner block ends the object's life right after the line is read, so echo is back before
    // anything else is printed.
    const EchoOff echoOff;
    std::getline(std::cin, line);
  }
  // The operator's Enter was not echoed, so the line break is written here.
  std::cerr << "\n";
  return Trimmed(line);
}

}  // namespace

bool CanAskOperator() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) && _isatty(_fileno(stderr));
#else
  return isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
#endif
}

bool AskOperator(const std::string& question) {
  std::cerr << question << " [t/N] " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  answer = Trimmed(answer);
  // Anything else means no, including an empty line or the end of input.
  return answer == "t" || answer == "T" || answer == "tak" || answer == "TAK";
}

CodeResult ReadCode(const CodeSource& source) {
  std::string code;
  if (!source.file.empty()) {
    // A named pipe or a device would hold the program up or feed it without end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(source.file, error)) {
      return {std::nullopt, "Nie można odczytać kodu z pliku " + source.file + ": to nie jest zwykły plik."};
    }
    std::ifstream file(source.file);
    if (!file || !std::getline(file, code)) {
      return {std::nullopt, "Nie można odczytać kodu z pliku " + source.file + "."};
    }
    code = Trimmed(code);
  } else if (const char* value = std::getenv(source.variable.c_str()); value != nullptr && *value != '\0') {
    code = Trimmed(value);
  } else if (CanAskOperator()) {
    code = AskHidden(source.prompt);
    // Only the terminal asks twice; both answers are trimmed before they are compared.
    if (source.confirm && AskHidden("Powtórz: ") != code) {
      return {std::nullopt, "Podane kody się różnią."};
    }
  } else {
    return {std::nullopt, "Brak kodu: podaj plik z kodem albo zmienną " + source.variable +
                              " (bez terminala nie można o niego zapytać)."};
  }
  if (!IsFourDigits(code)) {
    return {std::nullopt, "Kod musi mieć dokładnie 4 cyfry."};
  }
  return {code, {}};
}

}  // namespace kr4
