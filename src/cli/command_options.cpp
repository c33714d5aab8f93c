/*
 * Turns the arguments of kr4ctl into a CommandOptions to run, or into a text and exit code to
 * leave with. The first argument picks the command from a table; a single pass over the rest fills
 * the options and gathers the positional arguments. Checks that need the whole line come after
 * that pass, ending with Conflict on ports, files and extensions. Access codes and SIM PINs given
 * as arguments are turned away by wording that does not repeat them, so the tests for them have to
 * run before the general refusals that quote the argument.
 */
#include "cli/command_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "cli/help_texts.h"
#include "cli/parameter_names.h"
#include "version.h"

namespace kr4 {

namespace {

struct CommandEntry {
  std::string_view name;
  Command command;
};

// Read in both directions: the parser looks a command up by its name, CommandName looks the name
// up by the command. CommandName dereferences what it finds without a check, so a new Command
// needs its row here.
constexpr std::array kCommands{
    CommandEntry{"ports", Command::kPorts},     CommandEntry{"status", Command::kStatus},
    CommandEntry{"read", Command::kRead},       CommandEntry{"write", Command::kWrite},
    CommandEntry{"history", Command::kHistory}, CommandEntry{"erase", Command::kErase},
    CommandEntry{"clock", Command::kClock},     CommandEntry{"restart", Command::kRestart},
    CommandEntry{"reset-counters", Command::kResetCounters},
    CommandEntry{"password", Command::kPassword}, CommandEntry{"firmware", Command::kFirmware},
    CommandEntry{"watch", Command::kWatch},
};

// Options that would carry the code itself; the code must not be an argument at all.
constexpr std::array<std::string_view, 5> kCodeOptions{"--code", "--access-code", "--password", "--haslo",
                                                       "--new-code"};

// Matched by name alone, before a value is looked at. The other way to pass a PIN, `--set
// pin=...`, is refused with the same text where --set is read.
constexpr std::array<std::string_view, 3> kPinOptions{"--pin", "--sim-pin", "--new-pin"};

const char* const kPinRefusal =
    "PIN-u karty SIM nie podaje się w wierszu poleceń: argumenty programu widzi każdy\n"
    "użytkownik komputera na liście procesów (ps), a powłoka zapisuje je w historii. PIN\n"
    "zapisuje się z pliku .kcf albo podaje w pliku (--pin-file PLIK), w zmiennej KR4_PIN\n"
    "lub w kolumnie pin pliku sterowników.";

const char* const kCodeRefusal =
    "Kodu dostępu nie podaje się w wierszu poleceń: argumenty programu widzi każdy\n"
    "użytkownik komputera na liście procesów (ps). Podaj go w pliku (--code-file PLIK),\n"
    "w zmiennej KR4_CODE albo wpisz go po pytaniu na terminalu.";

// A refusal carries no options, so there is nothing to run; the text gets the program's name in
// front and a pointer to --help behind, and the exit code is the usage one.
ParsedCommandLine Refuse(const std::string& why) {
  return {std::nullopt, "kr4ctl: " + why + "\nOpis: kr4ctl --help\n", kExitUsage};
}

// One to eight digits and nothing else: "1234" looks like a code, while "", "12a4" and a run of
// nine digits do not.
bool LooksLikeCode(std::string_view text) {
  return !text.empty() && text.size() <= 8 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The whole text must be a number from 1 to kMaxJobs. "64" passes; "0", "65", "8x" and "" do not,
// the end pointer catching the trailing "x". A number too big for int comes back as an error from
// from_chars.
std::optional<int> JobsOf(std::string_view text) {
  int jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMaxJobs) {
    return std::nullopt;
  }
  return jobs;
}

// Read like the jobs, but with no upper limit short of int's own. Zero is refused although
// CommandOptions uses 0 for "until Ctrl-C": that is had by leaving --seconds out.
std::optional<int> SecondsOf(std::string_view text) {
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds < 1) {
    return std::nullopt;
  }
  return seconds;
}

// Ignores case, so "LOG.CSV" ends with ".csv".
bool EndsWith(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) {
    return false;
  }
  // The size check above keeps this subtraction from wrapping round; substr would throw on the
  // huge offset.
  const std::string_view tail = text.substr(text.size() - end.size());
  return std::ranges::equal(tail, end, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

bool TakesInput(Command command) { return command == Command::kWrite || command == Command::kFirmware; }

// What the options ask for together; an empty text when they fit.
std::string Conflict(const CommandOptions& options) {
  // A sites file counts as many controllers however few rows it has, as it is not opened here.
  const bool manyPorts = options.ports.size() > 1 || !options.sitesFile.empty();
  // The ports command returns here either way, before the test below that demands a port of the
  // other commands.
  if (options.command == Command::kPorts) {
    return options.ports.empty() && options.sitesFile.empty() ? "" : "polecenie ports nie przyjmuje --port ani --sites";
  }
  if (options.ports.empty() && options.sitesFile.empty()) {
    return "podaj port sterownika: --port NAZWA (listę portów podaje „kr4ctl ports”)";
  }
  if ((options.command == Command::kRead || options.command == Command::kHistory) && options.output.empty()) {
    return "podaj plik wynikowy: --output PLIK";
  }
  if (options.command == Command::kHistory && !EndsWith(options.output, ".csv") &&
      !EndsWith(options.output, ".txt")) {
    return "plik historii musi mieć rozszerzenie .csv lub .txt";
  }
  if (options.command == Command::kWatch && manyPorts) {
    return "polecenie watch śledzi jeden sterownik: podaj jeden --port, bez --sites";
  }
  if (options.command == Command::kWatch && !options.output.empty() && !EndsWith(options.output, ".csv")) {
    return "plik stanu musi mieć rozszerzenie .csv";
  }
  if (TakesInput(options.command) && options.input.empty()) {
    return options.command == Command::kWrite ? "podaj plik konfiguracji: kr4ctl write PLIK.kcf"
                                              : "podaj plik oprogramowania: kr4ctl firmware PLIK.kfw";
  }
  // One name would serve several controllers, so it must hold {port}. With `--port A --port B`,
  // "log.csv" is refused and "log-{port}.csv" passes. Empty names are options not given and are
  // skipped.
  if (manyPorts) {
    for (const std::string* name : {&options.output, &options.trace}) {
      if (!name->empty() && name->find("{port}") == std::string::npos) {
        return "przy wielu portach nazwa pliku " + *name + " musi zawierać {port}, aby pliki się nie nadpisały";
      }
    }
  }
  return "";
}

}  // namespace

// The parser also accepts --yes for these commands alone, and its refusal lists them by hand, so a
// change here has to be carried over to that text. A command not named falls to the default and is
// not asked about.
bool AsksFirst(Command command) {
  switch (command) {
    case Command::kWrite:
    case Command::kErase:
    case Command::kFirmware:
    case Command::kPassword:
    case Command::kRestart:
    case Command::kResetCounters:
      return true;
    default:
      return false;
  }
}

std::string UnaskedRefusal(Command command) {
  return "Polecenie " + CommandName(command) +
         " zmienia KR-4, a nie ma terminala, na którym można zapytać o zgodę: nic nie wysłano.\n"
         "Bez pytania (w skrypcie, w zadaniu cron) wykonuje się tylko z opcją --yes.";
}

std::string CommandName(Command command) {
  return std::string(std::ranges::find(kCommands, command, &CommandEntry::command)->name);
}

// Options are judged from left to right and the first refusal ends the parse. A repeated --port or
// --set adds to its list in order, whereas a repeated single-valued option keeps the last value.
ParsedCommandLine ParseKr4ctlCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    return {std::nullopt, ProgramHelp(), kExitUsage};
  }
  const std::string& first = arguments.front();
  if (first == "-h" || first == "--help") {
    return {std::nullopt, ProgramHelp(), kExitDone};
  }
  if (first == "--version") {
    return {std::nullopt, std::string("kr4ctl ") + version::kVersion + "\n", kExitDone};
  }
  const auto entry = std::ranges::find(kCommands, first, &CommandEntry::name);
  if (entry == kCommands.end()) {
    return Refuse("nieznane polecenie „" + first + "”");
  }
  CommandOptions options;
  options.command = entry->command;
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    std::optional<std::string> attached;
    // Cuts at the first "=", so `--set=NAME=VALUE` becomes the option "--set" with the value
    // "NAME=VALUE". Just the double-dash form is cut; a positional such as "a=b.kcf" stays whole.
    if (const std::size_t equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
      attached = option.substr(equals + 1);
      option.resize(equals);
    }
    // Tested on the name with any "=value" already cut off, so both `--code 1234` and
    // `--code=1234` end here, before a later message could quote the value.
    if (std::ranges::find(kCodeOptions, option) != kCodeOptions.end()) {
      return Refuse(kCodeRefusal);
    }
    if (std::ranges::find(kPinOptions, option) != kPinOptions.end()) {
      return Refuse(kPinRefusal);
    }
    if (option == "-h" || option == "--help") {
      return {std::nullopt, CommandHelp(options.command), kExitDone};
    }
    // Sets the flag and tells whether it came bare. With `--yes=no` the target is set too, but the
    // caller then refuses the line and the options are dropped.
    const auto flag = [&](bool& target) {
      target = true;
      return !attached;
    };
    if (option == "--bootloader") {
      if (!flag(options.bootloader)) {
        return Refuse("opcja " + option + " nie przyjmuje wartości");
      }
      continue;
    }
    if (option == "--dry-run" || option == "--yes" || option == "--json") {
      bool& target = option == "--dry-run" ? options.dryRun : option == "--yes" ? options.yes : options.json;
      if (!flag(target)) {
        return Refuse("opcja " + option + " nie przyjmuje wartości");
      }
      continue;
    }
    if (!option.starts_with("-")) {
      positional.push_back(option);
      continue;
    }
    std::string value;
    if (attached) {
      value = *attached;
    } else if (i + 1 < arguments.size()) {
      // Steps over the argument it takes, so the loop does not meet the value again as a
      // positional or an option.
      value = arguments[++i];
    } else {
      return Refuse("opcja " + option + " wymaga wartości");
    }
    // Where a condition also names a command, the option given to another command matches no
    // branch and ends in the unknown-option refusal at the bottom.
    if (option == "--port") {
      options.ports.push_back(value);
    } else if (option == "--sites") {
      options.sitesFile = value;
    } else if (option == "--output" || option == "-o") {
      options.output = value;
    } else if (option == "--trace") {
      options.trace = value;
    } else if (option == "--jobs") {
      const std::optional<int> jobs = JobsOf(value);
      if (!jobs) {
        return Refuse("--jobs wymaga liczby sterowników od 1 do " + std::to_string(kMaxJobs) + ", a podano „" + value + "”");
      }
      options.jobs = *jobs;
    } else if (option == "--seconds" && options.command == Command::kWatch) {
      const std::optional<int> seconds = SecondsOf(value);
      if (!seconds) {
        return Refuse("--seconds wymaga liczby sekund od 1, a podano „" + value + "”");
      }
      options.seconds = *seconds;
    } else if (option == "--code-file") {
      options.codeFile = value;
    } else if (option == "--new-code-file" && options.command == Command::kPassword) {
      options.newCodeFile = value;
    } else if (option == "--pin-file" && options.command == Command::kWrite) {
      options.pinFile = value;
    } else if (option == "--set" && options.command == Command::kWrite) {
      // The first "=" parts name from value, so the value may hold further ones: "a=b=c" gives "a"
      // and "b=c". It may also be empty.
      const std::size_t equals = value.find('=');
      if (equals == std::string::npos) {
        return Refuse("--set wymaga postaci NAZWA=WARTOŚĆ, a podano „" + value + "”");
      }
      const std::string name = value.substr(0, equals);
      // Comes before the name lookup so that a PIN gets the explanation about the process list.
      if (name == kSimPinName) {
        return Refuse(kPinRefusal);
      }
      if (FindSettingName(name) == nullptr) {
        return Refuse("nieznany parametr „" + name + "” (nazwy podaje „kr4ctl write --help”)");
      }
      options.settings.emplace_back(name, value.substr(equals + 1));
    } else {
      return Refuse("nieznana opcja " + option + " polecenia " + first);
    }
  }
  // The pass above takes these three flags with any command; the checks here give a misplaced one
  // a message naming where it belongs.
  if (options.bootloader && options.command != Command::kFirmware) {
    return Refuse("--bootloader działa tylko z poleceniem firmware");
  }
  if (options.dryRun && options.command != Command::kWrite) {
    return Refuse("--dry-run działa tylko z poleceniem write");
  }
  if (options.yes && !AsksFirst(options.command)) {
    return Refuse("--yes działa tylko z poleceniami write, erase, firmware, password, restart i reset-counters");
  }
  const std::size_t expected = TakesInput(options.command) ? 1 : 0;
  // Looks at each surplus argument for a code before the refusal below quotes the first of them.
  // `kr4ctl status 1234` gets the code text, not "1234" echoed back. For write and firmware the
  // search starts at the second positional, so an input file named "1234" is accepted.
  for (std::size_t index = expected; index < positional.size(); ++index) {
    if (LooksLikeCode(positional[index])) {
      return Refuse(kCodeRefusal);
    }
  }
  if (positional.size() > expected) {
    return Refuse("nadmiarowy argument „" + positional[expected] + "”");
  }
  if (expected == 1 && !positional.empty()) {
    options.input = positional.front();
  }
  // Needs options.input filled in first, since a missing input file is found there and not by the
  // count above.
  if (const std::string conflict = Conflict(options); !conflict.empty()) {
    return Refuse(conflict);
  }
  return {options, "", kExitDone};
}

}  // namespace kr4
