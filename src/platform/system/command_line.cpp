#include "platform/system/command_line.h"

#include <QCommandLineParser>

#include "version.h"

namespace kr4 {

namespace {

// Written out whole rather than from QCommandLineParser::helpText, whose headings are English
// unless Qt's translation is found.
const char* const kHelp =
    "Użycie: kr4-configurator [opcje]\n"
    "Konfigurator sterownika alarmowego GSM KR-4.\n"
    "\n"
    "Opcje:\n"
    "  -h, --help     Pokazuje ten opis i kończy pracę.\n"
    "  -v, --version  Pokazuje wersję programu i kończy pracę.\n"
    "  --port NAZWA   Wybiera przy starcie port NAZWA, tak jak lista portów go pokazuje\n"
    "                 (np. /dev/ttyUSB0 albo COM3).\n";

CommandLine Refuse(const QString& why) {
  return {CommandLine::Action::kRefuse, std::nullopt,
          why + QStringLiteral("\nOpcje programu pokazuje: kr4-configurator --help\n")};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-port" as "--port", the way Qt's own options (-platform, -style) are written.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption versionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption portOption(QStringLiteral("port"), QString(), QStringLiteral("NAZWA"));
  parser.addOptions({helpOption, versionOption, portOption});

  if (!parser.parse(arguments)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      return Refuse(
          QStringLiteral("Nieznana opcja: %1").arg(parser.unknownOptionNames().join(QStringLiteral(", "))));
    }
    // The parser's other complaints: --port last, with no name after it, or a value given
    // to --help or --version.
    if (arguments.last() == QStringLiteral("--port") || arguments.last() == QStringLiteral("-port")) {
      return Refuse(QStringLiteral("Brak nazwy portu po --port"));
    }
    return Refuse(QStringLiteral("Opcje --help i --version nie przyjmują wartości"));
  }
  if (!parser.positionalArguments().isEmpty()) {
    return Refuse(QStringLiteral("Nieoczekiwany argument: %1").arg(parser.positionalArguments().first()));
  }
  if (parser.isSet(helpOption)) {
    return {CommandLine::Action::kShowHelp, std::nullopt, QString::fromUtf8(kHelp)};
  }
  if (parser.isSet(versionOption)) {
    return {CommandLine::Action::kShowVersion, std::nullopt,
            QStringLiteral("kr4-configurator %1\n").arg(QString::fromLatin1(version::kVersion))};
  }
  if (parser.isSet(portOption)) {
    return {CommandLine::Action::kRun, parser.value(portOption), QString()};
  }
  return {};
}

}  // namespace kr4
