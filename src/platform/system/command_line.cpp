#include "platform/system/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <iterator>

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

// The options QGuiApplication and QApplication take for themselves, as Qt documents them,
// with a value and without.
const char* const kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
const char* const kQtOptionsAlone[] = {"reverse", "widgetcount"};

QList<QCommandLineOption> QtOptions() {
  QList<QCommandLineOption> options;
  for (const char* name : kQtOptionsWithValue) {
    options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("WARTOŚĆ")));
  }
  for (const char* name : kQtOptionsAlone) {
    options.append(QCommandLineOption(QString::fromLatin1(name)));
  }
  return options;
}

// "-platform" or "--platform", without the value it needs.
bool IsQtOptionWithValue(QString argument) {
  for (int dash = 0; dash < 2 && argument.startsWith(QLatin1Char('-')); ++dash) {
    argument.remove(0, 1);
  }
  return std::any_of(std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue),
                     [&argument](const char* name) { return argument == QLatin1String(name); });
}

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
  parser.addOptions(QtOptions());

  if (!parser.parse(arguments)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      return Refuse(
          QStringLiteral("Nieznana opcja: %1").arg(parser.unknownOptionNames().join(QStringLiteral(", "))));
    }
    // The parser's other complaints: --port or one of Qt's options last, with no value after
    // it, or a value given to --help or --version.
    if (arguments.last() == QStringLiteral("--port") || arguments.last() == QStringLiteral("-port")) {
      return Refuse(QStringLiteral("Brak nazwy portu po --port"));
    }
    if (IsQtOptionWithValue(arguments.last())) {
      return Refuse(QStringLiteral("Brak wartości po %1").arg(arguments.last()));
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

QStringList ArgumentsOf(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.append(QString::fromLocal8Bit(argv[i]));
  }
  return arguments;
}

}  // namespace kr4
