#include "cli/secret_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/command_options.h"
#include "cli/parameter_names.h"
#include "config/field_checks.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace kr4 {

namespace {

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

// The code is typed on standard input, whose echo is turned off.
bool StdinAndStderrAreTerminals() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) && _isatty(_fileno(stderr));
#else
  return isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
#endif
}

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

// The controlling terminal, for a question: asked and answered there even when standard
// input and standard error are pipes or files.
class ControllingTerminal {
 public:
  ControllingTerminal() {
#ifdef _WIN32
    in_ = std::fopen("CONIN$", "r");
    out_ = std::fopen("CONOUT$", "w");
#else
    const int descriptor = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    in_ = descriptor >= 0 ? fdopen(descriptor, "r+") : nullptr;
    if (in_ == nullptr && descriptor >= 0) {
      close(descriptor);
    }
    out_ = in_;
#endif
  }
  ~ControllingTerminal() {
    if (out_ != nullptr && out_ != in_) {
      std::fclose(out_);
    }
    if (in_ != nullptr) {
      std::fclose(in_);
    }
  }
  ControllingTerminal(const ControllingTerminal&) = delete;
  ControllingTerminal& operator=(const ControllingTerminal&) = delete;

  bool Open() const { return in_ != nullptr && out_ != nullptr; }
  void Say(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fflush(out_);
  }
  // One line typed, without its end; a line longer than an answer is read to its end and
  // kept short.
  std::string ReadLine() {
    std::string line;
    for (int c = std::fgetc(in_); c != EOF && c != '\n'; c = std::fgetc(in_)) {
      if (line.size() < kLongestAnswer) {
        line += static_cast<char>(c);
      }
    }
    return line;
  }

 private:
  static constexpr std::size_t kLongestAnswer = 16;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
};

// The first line of a regular file (a named pipe or a device would hold the program up or
// feed it without end), or the refusal that names the file.
std::optional<std::string> FirstLineOf(const std::string& path, const std::string& what, std::string& refusal) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    refusal = "Nie można odczytać " + what + " z pliku " + path + ": to nie jest zwykły plik.";
    return std::nullopt;
  }
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) {
    refusal = "Nie można odczytać " + what + " z pliku " + path + ".";
    return std::nullopt;
  }
  return Trimmed(line);
}

std::optional<std::string> FromVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr && *value != '\0' ? std::optional<std::string>(Trimmed(value)) : std::nullopt;
}

}  // namespace

bool CanAskOperator() { return ControllingTerminal().Open(); }

bool AskOperator(const std::string& question) {
  ControllingTerminal terminal;
  if (!terminal.Open()) {
    return false;
  }
  terminal.Say(question + " [t/N] ");
  const std::string answer = Trimmed(terminal.ReadLine());
  return answer == "t" || answer == "T" || answer == "tak" || answer == "TAK";
}

CodeResult ReadCode(const CodeSource& source) {
  std::string code;
  std::string refusal;
  std::string whence;  // where the code came from, for a refusal that never shows the code
  if (!source.file.empty()) {
    const std::optional<std::string> line = FirstLineOf(source.file, "kodu", refusal);
    if (!line) {
      return {std::nullopt, refusal};
    }
    code = *line;
    whence = " (plik " + source.file + ")";
  } else if (const std::optional<std::string> value = FromVariable(source.variable)) {
    code = *value;
    whence = " (zmienna " + source.variable + ")";
  } else if (StdinAndStderrAreTerminals()) {
    code = AskHidden(source.prompt);
    if (source.confirm && AskHidden("Powtórz: ") != code) {
      return {std::nullopt, "Podane kody się różnią."};
    }
  } else {
    return {std::nullopt, "Brak kodu: podaj plik z kodem albo zmienną " + source.variable +
                              " (bez terminala nie można o niego zapytać)."};
  }
  if (const std::optional<std::string> why = RefusalOfAccessCode(code)) {
    return {std::nullopt, *why + whence};
  }
  return {code, {}};
}

CodeResult ReadSimPin(const std::string& file) {
  std::string refusal;
  const std::optional<std::string> pin = file.empty() ? FromVariable("KR4_PIN") : FirstLineOf(file, "PIN-u", refusal);
  if (!pin) {
    return {std::nullopt, refusal};
  }
  // The same check as the PIN row's of a .kcf or a sites file; the PIN itself never shows.
  if (const std::optional<std::string> why = RefusalOfSetting(kSimPinName, *pin)) {
    return {std::nullopt, *why + " (" + (file.empty() ? std::string("zmienna KR4_PIN") : "plik " + file) + ")"};
  }
  return {pin, {}};
}

}  // namespace kr4
