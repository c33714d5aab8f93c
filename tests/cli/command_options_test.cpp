/*
 * Checks how kr4ctl's arguments become either options or a refusal with an exit code and a text.
 * The tests feed whole argument lists to the parser and look at the result, so no port is opened
 * and no command is run. Refusals are matched by a telling part of their Polish message, accepted
 * lines by the fields of the options. The secrets come first: a code or a PIN typed as an argument
 * has to be turned down in each of the spellings listed.
 */
#include "cli/command_options.h"

#include <gtest/gtest.h>

namespace kr4 {
namespace {

// The list starts with the command, without the program's name; taking a vector by value lets a
// test pass a braced list.
ParsedCommandLine Parse(std::vector<std::string> arguments) { return ParseKr4ctlCommandLine(arguments); }

TEST(Kr4ctlCommandLine, ACodeOnTheCommandLineIsRefusedWithTheReason) {
  // The code is tried as an option's value, joined with "=", and as a stray word before or after
  // the options. Every line needs at least four arguments, because line[3] labels a failure.
  const std::vector<std::vector<std::string>> lines{
      {"status", "--port", "/dev/ttyUSB0", "--code", "5816"},
      {"status", "--port", "/dev/ttyUSB0", "--code=5816"},
      {"read", "--port", "/dev/ttyUSB0", "--output", "a.kcf", "--password", "5816"},
      {"status", "--port", "/dev/ttyUSB0", "5816"},
      {"write", "a.kcf", "5816", "--port", "/dev/ttyUSB0"},
      {"password", "--port", "/dev/ttyUSB0", "--new-code", "1234"},
      {"watch", "--port", "/dev/ttyUSB0", "--seconds", "60", "5816"},
      {"watch", "--port", "/dev/ttyUSB0", "--code=5816"},
  };
  for (const auto& line : lines) {
    const ParsedCommandLine parsed = Parse(line);
    EXPECT_FALSE(parsed.options) << line[3];
    EXPECT_EQ(parsed.exitCode, kExitUsage);
    // The message has to give the reason, not just the refusal: arguments can be read in the
    // process list.
    EXPECT_NE(parsed.text.find("liście procesów"), std::string::npos) << parsed.text;
  }
}

TEST(Kr4ctlCommandLine, APinOnTheCommandLineIsRefusedWithTheReason) {
  // Here line[4] is the label, so a new line needs five arguments or more. Both forms of --set are
  // listed because the PIN then arrives as a setting, not as an option of its own.
  const std::vector<std::vector<std::string>> lines{
      {"write", "a.kcf", "--port", "COM3", "--set", "pin=2468", "--yes"},
      {"write", "a.kcf", "--port", "COM3", "--set=pin=2468"},
      {"write", "a.kcf", "--port", "COM3", "--pin", "2468"},
      {"write", "a.kcf", "--port", "COM3", "--sim-pin=2468"},
  };
  for (const auto& line : lines) {
    const ParsedCommandLine parsed = Parse(line);
    EXPECT_FALSE(parsed.options) << line[4];
    EXPECT_EQ(parsed.exitCode, kExitUsage);
    EXPECT_NE(parsed.text.find("--pin-file PLIK"), std::string::npos) << parsed.text;
    // The refusal must not repeat the PIN, or the secret would land on the screen and in logs that
    // keep the output.
    EXPECT_EQ(parsed.text.find("2468"), std::string::npos) << parsed.text;
  }
  // The accepted way in: the options carry the file's name, not the digits.
  const ParsedCommandLine fromFile = Parse({"write", "a.kcf", "--port", "COM3", "--pin-file", "pin.txt"});
  ASSERT_TRUE(fromFile.options) << fromFile.text;
  EXPECT_EQ(fromFile.options->pinFile, "pin.txt");
  // The line break and the spaces around the word match an entry in the list of settings, so the
  // mention of --pin-file does not trip the check.
  EXPECT_EQ(Parse({"write", "--help"}).text.find("\n  pin "), std::string::npos) << "the help offers --set pin=";
}

TEST(Kr4ctlCommandLine, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> line;
    const char* says;
  };
  // Numbers are tried just outside their range and with a tail: --jobs takes 1 to 64, so 0, 65 and
  // "8x" all fail. Two ports with the single output name a.kcf are refused with a text that
  // mentions {port}. Options known to one command are also tried with another, such as --seconds
  // with status.
  const Case cases[] = {
      {{"flash"}, "nieznane polecenie „flash”"},
      {{"status"}, "podaj port sterownika"},
      {{"read", "--port", "COM3"}, "--output"},
      {{"history", "--port", "COM3", "--output", "log.pdf"}, ".csv lub .txt"},
      {{"write", "--port", "COM3"}, "kr4ctl write PLIK.kcf"},
      {{"write", "a.kcf", "--port", "COM3", "--set", "tel9=1"}, "nieznany parametr „tel9”"},
      {{"write", "a.kcf", "--port", "COM3", "--set", "tel1"}, "NAZWA=WARTOŚĆ"},
      {{"read", "--port", "COM3", "--port", "COM4", "--output", "a.kcf"}, "{port}"},
      {{"status", "--port", "COM3", "--dry-run"}, "--dry-run"},
      {{"status", "--port", "COM3", "--yes"}, "--yes"},
      {{"status", "--port", "COM3", "--bootloader"}, "--bootloader działa tylko z poleceniem firmware"},
      {{"firmware", "a.kfw", "--port", "COM3", "--bootloader=tak"}, "nie przyjmuje wartości"},
      {{"read", "--port", "COM3", "--output", "a.kcf", "--pin-file", "pin.txt"}, "nieznana opcja --pin-file"},
      {{"status", "--port"}, "wymaga wartości"},
      {{"ports", "--port", "COM3"}, "ports nie przyjmuje"},
      {{"status", "--port", "COM3", "--jobs", "0"}, "--jobs wymaga liczby sterowników od 1 do 64"},
      {{"status", "--port", "COM3", "--jobs", "65"}, "--jobs wymaga"},
      {{"status", "--port", "COM3", "--jobs=8x"}, "--jobs wymaga"},
      {{"watch", "--port", "COM3", "--port", "COM4"}, "polecenie watch śledzi jeden sterownik"},
      {{"watch", "--sites", "s.csv"}, "polecenie watch śledzi jeden sterownik"},
      {{"watch", "--port", "COM3", "--seconds", "0"}, "--seconds wymaga liczby sekund od 1"},
      {{"watch", "--port", "COM3", "--seconds=1m"}, "--seconds wymaga"},
      {{"watch", "--port", "COM3", "--output", "stan.kcf"}, "rozszerzenie .csv"},
      {{"status", "--port", "COM3", "--seconds", "5"}, "nieznana opcja --seconds"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.line);
    EXPECT_FALSE(parsed.options) << c.says;
    EXPECT_EQ(parsed.exitCode, kExitUsage) << c.says;
    // Only a part is compared, so the words around it may change without breaking the case.
    EXPECT_NE(parsed.text.find(c.says), std::string::npos) << parsed.text;
  }
}

TEST(Kr4ctlCommandLine, AWriteTakesItsFileSettingsAndManyPorts) {
  // Both spellings, "--port COM3" and "--port=COM4", are mixed on purpose, and repeated options
  // have to add up in the order given.
  const ParsedCommandLine parsed =
      Parse({"write", "site.kcf", "--port", "COM3", "--port=COM4", "--set", "tel1=+48 600", "--set=limit-sms=7",
             "--dry-run", "--json", "--trace", "ruch-{port}.txt", "--jobs", "3"});
  ASSERT_TRUE(parsed.options) << parsed.text;
  const CommandOptions& options = *parsed.options;
  EXPECT_EQ(options.command, Command::kWrite);
  EXPECT_EQ(options.input, "site.kcf");
  EXPECT_EQ(options.ports, (std::vector<std::string>{"COM3", "COM4"}));
  // A setting is split into name and value but not judged here: "+48 600" keeps its space.
  EXPECT_EQ(options.settings, (std::vector<std::pair<std::string, std::string>>{{"tel1", "+48 600"}, {"limit-sms", "7"}}));
  EXPECT_TRUE(options.dryRun);
  EXPECT_TRUE(options.json);
  EXPECT_EQ(options.trace, "ruch-{port}.txt");
  EXPECT_EQ(options.jobs, 3);
  // Without --jobs the default applies; the 3 above shows that a given number replaces it.
  EXPECT_EQ(Parse({"status", "--port", "COM3"}).options->jobs, kDefaultJobs);
}

TEST(Kr4ctlCommandLine, AWatchTakesItsSecondsAndItsFile) {
  // The capital .CSV has to pass the extension check that turns stan.kcf down in the usage errors,
  // and {port} stays in the name unreplaced.
  const ParsedCommandLine parsed =
      Parse({"watch", "--port", "COM3", "--seconds", "90", "--output", "wizyta-{port}.CSV", "--json"});
  ASSERT_TRUE(parsed.options) << parsed.text;
  EXPECT_EQ(parsed.options->command, Command::kWatch);
  EXPECT_EQ(parsed.options->seconds, 90);
  EXPECT_EQ(parsed.options->output, "wizyta-{port}.CSV");
  EXPECT_TRUE(parsed.options->json);
  // An omitted --seconds leaves 0, the number the option itself refuses, so 0 can stand for a
  // watch without an end.
  EXPECT_EQ(Parse({"watch", "--port", "COM3"}).options->seconds, 0) << "until Ctrl-C";
  EXPECT_NE(Parse({"--help"}).text.find("  watch "), std::string::npos);
  EXPECT_NE(Parse({"watch", "--help"}).text.find("--seconds N"), std::string::npos);
}

TEST(Kr4ctlCommandLine, HelpAndVersionNeedNothingElse) {
  // Help counts as success, while the empty line at the end of this test is a usage error.
  EXPECT_EQ(Parse({"--help"}).exitCode, kExitDone);
  EXPECT_NE(Parse({"--help"}).text.find("reset-counters"), std::string::npos);
  const ParsedCommandLine writeHelp = Parse({"write", "--help"});
  EXPECT_EQ(writeHelp.exitCode, kExitDone);
  for (const char* name : {"tel1", "sms-centre", "limit-sms", "temp-correction", "call-on-temp-alarm"}) {
    EXPECT_NE(writeHelp.text.find(name), std::string::npos) << name;
  }
  // rfind from position 0 can match only at the start, so this asks whether the text begins with
  // the program's name.
  EXPECT_EQ(Parse({"--version"}).text.rfind("kr4ctl ", 0), 0U);
  EXPECT_EQ(Parse({}).exitCode, kExitUsage);
}

}  // namespace
}  // namespace kr4
