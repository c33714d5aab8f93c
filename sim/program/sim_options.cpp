/*
 * Turns the command line into the settings the simulator starts with, and holds the help text. The
 * arguments are walked once from left to right; an option with a value pulls in the argument
 * behind it, and numbers and rates are checked against their range on the spot. A status script is
 * read and parsed during the same walk, so its errors surface here too, as StatusScriptError
 * rather than UsageError, and main prints them without the help text. The one rule that spans two
 * options, --chunk with --latency, waits until the walk is over, because they may come in either
 * order.
 */
#include "sim_options.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/parameter_store.h"
#include "core/status_script.h"

namespace kr4::sim {

namespace {

// The help text spells out this limit and the next one as plain digits, so a change here has to be
// made there as well.
constexpr unsigned long kMaxAdapterChunk = 4096;
constexpr unsigned long kMaxAdapterLatencyMs = 1000;

// The whole text must be digits: an empty text, a sign, a blank or a tail as in "16ms" is refused,
// and so is a number too big for unsigned long. Both bounds are included, so with a min of 1 the
// text "0" fails and "1" passes. Callers that narrow the result rely on max to keep it within the
// smaller type.
unsigned long ParseNumber(std::string_view option, std::string_view text, unsigned long max,
                          unsigned long min = 0) {
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + std::string(text) + "\"");
  }
  return value;
}

// A share from 0 to 1, such as 0.001.
double ParseRate(std::string_view option, std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The range test is written as a negation because from_chars also reads "nan": every comparison
  // with it is false, so testing for value < 0 or value > 1 would let it through. Exponents are
  // accepted, so "1e-3" is the same rate as "0.001".
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.0 && value <= 1.0)) {
    throw UsageError(std::string(option) + " needs a rate from 0 to 1, such as 0.001, not \"" +
                     std::string(text) + "\"");
  }
  return value;
}

// Reads no more than a script may hold, so a wrong file (a device, a huge log) is refused
// without being read to its end.
StatusScript ReadStatusScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // One byte more than the limit, so that an oversized file still shows: it fills the buffer, and
  // ParseStatusScript refuses it by its size. A buffer of exactly the limit would cut such a file
  // short and run its first part as if it were the whole script.
  std::string text(kMaxStatusScriptBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read with the eof and fail bits set, which is the
  // normal case here. So only a failed open and the bad bit count as errors; testing the stream
  // itself would refuse every script of permitted size.
  if (!file.is_open() || file.bad()) {
    throw StatusScriptError("cannot read the status script " + path);
  }
  // Cuts off the zero bytes the read did not overwrite, which would otherwise be parsed as part of
  // the script. An empty file leaves an empty text and gives a script without changes.
  text.resize(static_cast<std::size_t>(file.gcount()));
  try {
    return ParseStatusScript(text);
  } catch (const StatusScriptError& error) {
    throw StatusScriptError("status script " + path + ", " + error.what());
  }
}

}  // namespace

// The text is a raw string, so its line breaks and indentation are printed just as they stand. It
// is broken once, at --misstore, to insert ParameterCount(), the same bound the parser checks;
// with the 20 parameters of the store it reads "1 to 20". Main prints it on standard output for
// --help and on standard error behind a usage error.
std::string SimUsage() {
  return R"(Usage: kr4-sim [options]

Simulated KR-4 controller on a pseudo-terminal. Prints the terminal's path as the first line
of its output, registers it as a virtual port for the configurator, and runs until SIGINT,
SIGTERM or SIGHUP, when it removes the registration again. The registry folder
($XDG_RUNTIME_DIR/kr4-ports, or /tmp/kr4-ports-<uid>) must be this user's with mode 0700;
another one is refused, and the port is then offered by its path alone.

Controller:
  --password CODE        access code the login must give (default: the build's default code)
  --version-char C       firmware version character of the login reply (default ':' = 2.0)
  --history N            entries in the history log, 0 to 8191 (default 20)
  --entries-after-stop N entries still sent after a history stop request (default 2)
  --status-interval MS   also move the live values every MS milliseconds (default 0: only
                         with each status request)
  --status-script FILE   change the status replies on a script, so that a test knows which
                         reply shows what: each line of FILE holds the number of a status
                         request (1 the first one the controller takes, whatever the time)
                         and the fields its reply and every later one carry, such as
                         "12 supply=205 supply-missing=1" or "20 sms=+1". A field keeps its
                         value until a later line gives another; the fields no line names
                         move on as usual. Fields: supply, battery, temperature (the
                         readings, 0 to 65535), state (temperature state 0 to 3; unscripted
                         it is judged by the stored limits), supply-missing, battery-missing
                         (0 or 1), events (waiting, 0 to 127), stage (modem, 0 to 255),
                         signal (0 to 255, 99 no reading), sms, calls (used, 0 to 255, or +N
                         to add N). The numbers do not go down from line to line; "#" starts
                         a comment; a line holds up to 200 characters. A line that cannot
                         be used is named and the program ends with code 2
  --in-bootloader        start as an update cut short leaves KR-4: only the bootloader runs,
                         answering nothing but firmware blocks, until an update ends

Faults:
  --silent               never answer anything
  --drop-reply N         never send the Nth answer (1-based; reply frames and "!" counted)
  --bad-checksum         every reply frame carries a wrong checksum
  --garbage              every reply frame comes after a few bytes of noise, in one write
  --refuse-password      answer every login with "N"
  --misstore ROW         store configuration parameter ROW (1 to )" +
         std::to_string(ParameterCount()) + R"( in the configurator's
                         order: 1 the SIM PIN, 3 the first telephone, 20 the call limit)
                         otherwise than written, the lowest bit of its last byte flipped (an
                         empty text stored as "?"), and acknowledge the write as usual
  --split                write every answer one byte at a time
  --back-to-back         write every reply frame together with the next one (or with a copy
                         of itself when no other reply is waiting) in one write
  --pace                 keep to the wire speed of 4800 baud 8N1 (about 2.083 ms a byte):
                         a request is taken only once its bytes could have arrived, and each
                         write waits until the previous one would have left the line
  --chunk N --latency MS hand the answers over as a USB serial adapter does: in groups of up
                         to N bytes (1 to 4096; an FTDI adapter hands over up to 62 at once),
                         one write each, a group going out once it holds N bytes or once MS
                         milliseconds (0 to 1000; 0: at once) have passed since its first
                         byte. The two go together. With --pace a byte joins a group once it
                         has crossed the line; without it, at once, so several answers may
                         share a group. Either way a group may end inside a frame and hold
                         the start of the next one
  --noise RATE           line noise on everything the controller writes, reply frames and "!"
                         alike: each byte is damaged with probability RATE (0 to 1, such as
                         0.001) by one flipped bit, by being lost, or by a random byte inserted
                         behind it, the three equally likely (default 0: a clean line)
  --receive-noise RATE   the same noise on the bytes the controller receives (default 0)
  --noise-seed N         seed of the noise, 0 to 4294967295 (default 1): the same seed and the
                         same bytes give the same damage, so a noisy run can be repeated

Program:
  --name NAME            device name of the virtual port (default kr4-sim-<pid>)
  --link PATH            make PATH a symbolic link to the pseudo-terminal and offer the port
                         under PATH, so a restarted simulator comes back under the same path
                         (a link left at PATH by an earlier run is replaced)
  --image-out FILE       write each completely received firmware image to FILE
  --verbose              log the bytes of every request and answer on standard error
  --help                 show this text
)";
}

SimOptions ParseSimOptions(int argc, const char* const* argv) {
  SimOptions options;
  // Kept apart from the options until both are known. They are optional because 0 is a valid
  // latency and so cannot mean "not given".
  std::optional<std::size_t> chunk;
  std::optional<std::chrono::milliseconds> latency;
  // Leaves out the program's name in argv[0]; an argc of 0 gives an empty span instead of a
  // negative size.
  const std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    // Moves i on to the value, so the loop's own step then lands behind it; a branch must
    // therefore call this exactly once. The value is taken as it stands, even when it looks like
    // an option: "--name --verbose" names the port "--verbose". The option view was copied before
    // i moves, so error messages still name the right option.
    const auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) {
        throw UsageError(std::string(option) + " needs a value");
      }
      return args[++i];
    };
    Faults& faults = options.controller.faults;
    if (option == "--help") {
      // The walk goes on, so a wrong argument elsewhere on the line is still an error even when
      // help was asked for.
      options.showHelp = true;
    } else if (option == "--password") {
      options.controller.accessCode = std::string(value());
    } else if (option == "--version-char") {
      const std::string_view text = value();
      // Counts bytes, not letters: a character that takes two bytes in UTF-8 is refused.
      if (text.size() != 1) {
        throw UsageError("--version-char needs exactly one character");
      }
      options.controller.versionChar = static_cast<std::uint8_t>(text[0]);
    } else if (option == "--history") {
      options.controller.historyEntries = ParseNumber(option, value(), kMaxHistoryEntries);
    } else if (option == "--entries-after-stop") {
      options.controller.entriesAfterStop = ParseNumber(option, value(), kMaxHistoryEntries);
    } else if (option == "--status-interval") {
      // The limit is one hour in milliseconds. The help text does not give it, but the error
      // message does.
      options.statusInterval = std::chrono::milliseconds(ParseNumber(option, value(), 3'600'000));
    } else if (option == "--status-script") {
      // Given twice, the later script replaces the earlier one; the two are not merged.
      options.controller.statusScript = ReadStatusScript(std::string(value()));
    } else if (option == "--in-bootloader") {
      options.controller.waitingInBootloader = true;
    } else if (option == "--silent") {
      faults.silent = true;
    } else if (option == "--drop-reply") {
      faults.dropReply = static_cast<unsigned>(ParseNumber(option, value(), 1'000'000));
    } else if (option == "--bad-checksum") {
      faults.badChecksum = true;
    } else if (option == "--garbage") {
      faults.leadingGarbage = true;
    } else if (option == "--misstore") {
      // Rows count from 1, so 0 is refused here instead of passing as a row that does not exist.
      faults.misstoreParameter = static_cast<unsigned>(ParseNumber(option, value(), ParameterCount(), 1));
    } else if (option == "--refuse-password") {
      faults.refusePassword = true;
    } else if (option == "--split") {
      faults.splitReplies = true;
    } else if (option == "--back-to-back") {
      faults.backToBack = true;
    } else if (option == "--pace") {
      faults.pace = true;
    } else if (option == "--chunk") {
      chunk = ParseNumber(option, value(), kMaxAdapterChunk, 1);
    } else if (option == "--latency") {
      latency = std::chrono::milliseconds(ParseNumber(option, value(), kMaxAdapterLatencyMs));
    } else if (option == "--noise") {
      faults.sendNoise = ParseRate(option, value());
    } else if (option == "--receive-noise") {
      faults.receiveNoise = ParseRate(option, value());
    } else if (option == "--noise-seed") {
      // The bound is the largest 32-bit value, so the cast loses nothing.
      faults.noiseSeed = static_cast<std::uint32_t>(ParseNumber(option, value(), 0xFFFF'FFFF));
    } else if (option == "--name") {
      // An empty name passes here and counts as not given, since main tests the string and falls
      // back to the name with the process id. The link path below works the same way: when empty,
      // no link is made.
      options.deviceName = std::string(value());
    } else if (option == "--link") {
      options.linkPath = std::string(value());
    } else if (option == "--image-out") {
      options.imageOut = std::string(value());
    } else if (option == "--verbose") {
      options.verbose = true;
    } else {
      // A bare word without dashes ends up here too, as the program takes no positional arguments.
      throw UsageError("unknown option " + std::string(option));
    }
  }
  if (chunk.has_value() != latency.has_value()) {
    throw UsageError("--chunk and --latency go together, such as --chunk 62 --latency 16");
  }
  // Testing chunk alone is enough, as the check above has made sure that latency is then set too.
  // With neither given, adapter stays empty and the answers are not grouped.
  if (chunk) {
    options.adapter = AdapterSettings{.groupSize = *chunk, .latency = *latency};
  }
  return options;
}

}  // namespace kr4::sim
