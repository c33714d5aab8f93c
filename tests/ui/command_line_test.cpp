/*
 * Feeds whole argument lists to ParseCommandLine and compares the action, the port and the text
 * that come back. One test walks a table of accepted and refused lists, and the other looks for
 * each option's spelling in the help text.
 */
#include "platform/system/command_line.h"

#include <gtest/gtest.h>

#include "version.h"

namespace kr4::testing {
namespace {

using Action = CommandLine::Action;

// Some rows settle which argument wins: "-h --port COM3" shows the help and gives no port. In
// "-platform offscreen --port COM3" the word "offscreen" must be taken as the value of -platform,
// or it would be refused as a bare "COM3" is.
TEST(CommandLineTest, EachArgumentListGetsItsActionPortAndPolishText) {
  struct Case {
    QStringList arguments;  // after the program's name
    Action action;
    // Without a value when no port was named; "--port" with nothing after it is a refusal, not an
    // empty name.
    std::optional<QString> port;
    QString firstLine;  // of the text; empty for none
  };
  const QString versionLine = QStringLiteral("kr4-configurator ") + QString::fromLatin1(version::kVersion);
  const Case cases[] = {
      {{}, Action::kRun, std::nullopt, ""},
      {{"--port", "/dev/ttyUSB0"}, Action::kRun, "/dev/ttyUSB0", ""},
      {{"--port=COM3"}, Action::kRun, "COM3", ""},
      {{"-port", "COM3"}, Action::kRun, "COM3", ""},
      {{"--help"}, Action::kShowHelp, std::nullopt, "Użycie: kr4-configurator [opcje]"},
      {{"-h", "--port", "COM3"}, Action::kShowHelp, std::nullopt, "Użycie: kr4-configurator [opcje]"},
      {{"--version"}, Action::kShowVersion, std::nullopt, versionLine},
      {{"-v"}, Action::kShowVersion, std::nullopt, versionLine},
      {{"--colour"}, Action::kRefuse, std::nullopt, "Nieznana opcja: colour"},
      {{"-x", "-y"}, Action::kRefuse, std::nullopt, "Nieznana opcja: x, y"},
      {{"--port"}, Action::kRefuse, std::nullopt, "Brak nazwy portu po --port"},
      {{"--version=2"}, Action::kRefuse, std::nullopt, "Opcje --help i --version nie przyjmują wartości"},
      {{"COM3"}, Action::kRefuse, std::nullopt, "Nieoczekiwany argument: COM3"},
      // Read before Qt takes its own options: they are passed over, with their values.
      {{"-platform", "offscreen", "--port", "COM3"}, Action::kRun, "COM3", ""},
      {{"--style=fusion", "-reverse", "-qwindowtitle", "KR-4 serwis", "--version"},
       Action::kShowVersion,
       std::nullopt,
       versionLine},
      {{"-platform", "xcb", "--colour"}, Action::kRefuse, std::nullopt, "Nieznana opcja: colour"},
      {{"-platform"}, Action::kRefuse, std::nullopt, "Brak wartości po -platform"},
  };
  for (const Case& c : cases) {
    const QString shown = c.arguments.join(QLatin1Char(' '));
    // The parser expects the program's name in front, as in argv.
    const CommandLine line = ParseCommandLine(QStringList{"kr4-configurator"} + c.arguments);
    EXPECT_EQ(line.action, c.action) << shown.toStdString();
    EXPECT_EQ(line.port, c.port) << shown.toStdString();
    // Only the text before the first line break is compared, so the rest of the help can change
    // without touching the table.
    EXPECT_EQ(line.text.section(QLatin1Char('\n'), 0, 0), c.firstLine) << shown.toStdString();
    EXPECT_TRUE(line.text.isEmpty() || line.text.endsWith(QLatin1Char('\n'))) << shown.toStdString();
    if (c.action == Action::kRefuse) {
      EXPECT_TRUE(line.text.contains("kr4-configurator --help")) << "a refusal points to the help";
    }
  }
}

// The spellings are matched as printed, short form first, so "--help, -h" would fail.
TEST(CommandLineTest, TheHelpNamesEveryOption) {
  const QString help = ParseCommandLine({"kr4-configurator", "--help"}).text;
  for (const char* option : {"-h, --help", "-v, --version", "--port NAZWA"}) {
    EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
  }
}

}  // namespace
}  // namespace kr4::testing
