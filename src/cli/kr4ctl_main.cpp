// kr4ctl: the configurator's operations from the command line, for one controller or many.

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/command_options.h"
#include "cli/controller_job.h"
#include "cli/interrupt_watch.h"
#include "cli/port_listing.h"
#include "cli/secret_input.h"
#include "cli/sites_file.h"
#include "platform/host/no_core_dumps.h"
#include "platform/host/whole_file_writer.h"

namespace {

using namespace kr4;

// Flushes after each write so that text on stdout and stderr appears in the order it was produced,
// even when stdout is a pipe and would be held back in a buffer.
void PrintTo(std::FILE* stream, const std::string& text) {
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

int Refuse(const std::string& why) {
  PrintTo(stderr, "kr4ctl: " + why + "\n");
  return kExitUsage;
}

int ListPortsCommand(bool json) {
  QJsonArray list;
  const PortListing listing = ListPorts();
  if (!listing.note.empty()) {
    PrintTo(stderr, "kr4ctl: " + listing.note + "\n");
  }
  for (const ListedPort& port : listing.ports) {
    if (json) {
      list.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(port.name)},
                              {QStringLiteral("description"), QString::fromStdString(port.description)},
                              {QStringLiteral("usb"), QString::fromStdString(port.usbId)},
                              {QStringLiteral("simulated"), port.simulated}});
    } else {
      std::string line = port.name;
      if (!port.description.empty()) {
        line += "\t" + port.description;
      }
      if (!port.usbId.empty()) {
        line += "\tUSB " + port.usbId;
      }
      PrintTo(stdout, line + "\n");
    }
  }
  if (json) {
    PrintTo(stdout, QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString() + "\n");
  }
  return kExitDone;
}

// The controllers to work on: the --port list, or the sites file's rows (those of the --port
// list only, when both are given).
std::optional<std::vector<Site>> Targets(const CommandOptions& options, std::string& refusal) {
  std::vector<Site> sites;
  if (options.sitesFile.empty()) {
    for (const std::string& port : options.ports) {
      sites.push_back({port, {}, {}});
    }
  } else {
    QFile file(QString::fromStdString(options.sitesFile));
    if (!IsRegularFileOrAbsent(file.fileName()) || !file.open(QIODevice::ReadOnly)) {
      refusal = "nie można otworzyć pliku " + options.sitesFile;
      return std::nullopt;
    }
    const QByteArray text = file.readAll();
    SitesResult parsed = ParseSitesFile(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!parsed.refusal.empty()) {
      refusal = parsed.refusal;
      return std::nullopt;
    }
    for (const std::string& port : options.ports) {
      if (std::ranges::find(parsed.sites, port, &Site::port) == parsed.sites.end()) {
        refusal = "portu " + port + " nie ma w pliku " + options.sitesFile;
        return std::nullopt;
      }
    }
    for (Site& site : parsed.sites) {
      if (options.ports.empty() || std::ranges::find(options.ports, site.port) != options.ports.end()) {
        sites.push_back(std::move(site));
      }
    }
  }
  // Two ports must not write into one file.
  for (const std::string* pattern : {&options.output, &options.trace}) {
    std::vector<std::string> names;
    for (const Site& site : sites) {
      const std::string name = WithPortName(*pattern, site.port);
      if (!pattern->empty() && std::ranges::find(names, name) != names.end()) {
        refusal = "porty dają ten sam plik " + name + ": nazwy portów różnią się tylko znakami spoza nazw plików";
        return std::nullopt;
      }
      names.push_back(name);
    }
  }
  return sites;
}

// The command line each child repeats: the parent's, without the ports, the sites file and the
// code and PIN files (the secrets go to the children in their environment).
QStringList ChildArguments(const QStringList& arguments, Command command) {
  QStringList kept;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const QString name = argument.section(QLatin1Char('='), 0, 0);
    const bool dropped = name == QStringLiteral("--port") || name == QStringLiteral("--sites") ||
                         name == QStringLiteral("--code-file") || name == QStringLiteral("--new-code-file") ||
                         name == QStringLiteral("--pin-file") || name == QStringLiteral("--jobs");
    if (dropped) {
      if (!argument.contains(QLatin1Char('='))) {
        ++i;  // its value
      }
      continue;
    }
    kept << argument;
  }
  // A question on the terminal was asked once, by the parent.
  if (AsksFirst(command) && !kept.contains(QStringLiteral("--yes"))) {
    kept << QStringLiteral("--yes");
  }
  return kept;
}

void PrintReports(const std::vector<JobReport>& reports, const CommandOptions& options) {
  const bool many = reports.size() > 1;
  for (const JobReport& report : reports) {
    if (options.json) {
      PrintTo(stdout,
              QJsonDocument(ReportJson(report, options.command)).toJson(QJsonDocument::Compact).toStdString() + "\n");
      continue;
    }
    const std::string prefix = many ? "[" + report.port + "] " : "";
    for (const std::string& line : report.linesPrinted ? std::vector<std::string>{} : report.lines) {
      PrintTo(stdout, prefix + line + "\n");
    }
    if (!report.failure.empty()) {
      PrintTo(stderr, prefix + report.failure + "\n");
    }
  }
  for (const JobReport& report : reports) {
    const std::string outcome = report.exitCode == kExitDone ? (options.dryRun ? "próba" : "wykonano")
                                : report.exitCode == kExitReadBackDisagrees
                                    ? "zapis niepotwierdzony (kod 3)"
                                : report.exitCode == kExitInterrupted
                                    ? "przerwano (kod 130)"
                                : report.exitCode == kExitDeclined
                                    ? "odmowa – nic nie zmieniono (kod 4)"
                                    : "błąd (kod " + std::to_string(report.exitCode) + ")";
    PrintTo(stderr, report.port + ": " + CommandName(options.command) + " – " + outcome + "\n");
  }
}

int ExitCodeOfReports(const std::vector<JobReport>& reports) {
  std::vector<int> codes;
  for (const JobReport& report : reports) {
    codes.push_back(report.exitCode);
  }
  return OverallExitCode(codes);
}

// Each controller's lines and failure, prefixed with its port.
void PrintPreview(const std::vector<JobReport>& previews) {
  for (const JobReport& report : previews) {
    for (const std::string& line : report.lines) {
      PrintTo(stdout, "[" + report.port + "] " + line + "\n");
    }
    if (!report.failure.empty()) {
      PrintTo(stderr, "[" + report.port + "] " + report.failure + "\n");
    }
  }
}

// A batch write that asks: every controller is read and its differences shown first, then one
// question for all of them. Only the controllers read are written; the others keep the report
// of their read.
std::optional<std::vector<JobReport>> AskedBatchWrite(BatchInput input, const QStringList& childArguments) {
  input.childArguments = childArguments;
  input.childArguments << QStringLiteral("--dry-run");
  input.dryRun = true;
  std::vector<JobReport> reports = RunBatch(input);
  PrintPreview(reports);
  std::vector<Site> readable;
  for (std::size_t index = 0; index < reports.size(); ++index) {
    if (reports[index].exitCode == kExitDone) {
      readable.push_back(input.sites[index]);
    }
  }
  if (readable.empty() || InterruptRequested()) {
    return reports;
  }
  if (!AskOperator("write: " + std::to_string(readable.size()) + " sterowników. Wykonać?")) {
    if (!InterruptRequested()) {
      return std::nullopt;
    }
    for (JobReport& report : reports) {
      report.exitCode = kExitInterrupted;
      report.failure = "Przerwano (Ctrl-C lub SIGTERM) przed zapisem: nic nie zapisano w KR-4.";
    }
    return reports;
  }
  input.childArguments = childArguments;
  input.dryRun = false;
  input.sites = readable;
  std::vector<JobReport> written = RunBatch(input);
  auto next = written.begin();
  for (JobReport& report : reports) {
    if (report.exitCode == kExitDone) {
      report = std::move(*next++);
    }
  }
  return reports;
}

}  // namespace

int main(int argc, char* argv[]) {
  ForbidCoreDumps();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParsedCommandLine parsed = ParseKr4ctlCommandLine(arguments);
  if (!parsed.options) {
    PrintTo(parsed.exitCode == kExitDone ? stdout : stderr, parsed.text);
    return parsed.exitCode;
  }
  const CommandOptions& options = *parsed.options;
  QCoreApplication application(argc, argv);
  WatchInterrupts();
  if (options.command == Command::kPorts) {
    return ListPortsCommand(options.json);
  }
  std::string refusal;
  const std::optional<std::vector<Site>> sites = Targets(options, refusal);
  if (!sites) {
    return Refuse(refusal);
  }
  // A controller waiting in its bootloader takes an update without a login, so without a code.
  const CodeResult code = options.bootloader ? CodeResult{std::string(), {}}
                                             : ReadCode({options.codeFile, "KR4_CODE", "Kod dostępu KR-4: ", false});
  if (InterruptRequested()) {
    PrintTo(stderr, "Przerwano (Ctrl-C lub SIGTERM): nic nie wysłano do KR-4.\n");
    return kExitInterrupted;
  }
  if (!code.code) {
    return Refuse(code.refusal);
  }
  std::string newCode;
  if (options.command == Command::kPassword) {
    const CodeResult fresh = ReadCode({options.newCodeFile, "KR4_NEW_CODE", "Nowy kod dostępu KR-4: ", true});
    if (!fresh.code) {
      return Refuse(fresh.refusal);
    }
    newCode = *fresh.code;
  }
  std::string simPin;
  if (options.command == Command::kWrite) {
    const CodeResult pin = ReadSimPin(options.pinFile);
    if (!pin.refusal.empty()) {
      return Refuse(pin.refusal);
    }
    simPin = pin.code.value_or("");
  }
  // A row's own PIN wins over the one given for all.
  std::vector<Site> withPins = *sites;
  for (Site& site : withPins) {
    if (site.simPin.empty()) {
      site.simPin = simPin;
    }
  }
  std::vector<JobReport> reports;
  if (withPins.size() == 1) {
    const Site& site = withPins.front();
    CommandOptions single = options;
    single.output = WithPortName(options.output, site.port);
    single.trace = WithPortName(options.trace, site.port);
    const bool printAsItGoes = !options.json;
    reports.push_back(
        RunControllerJob({single, site.port, site.settings, *code.code, newCode, site.simPin, printAsItGoes}));
  } else {
    BatchInput batch{QCoreApplication::applicationFilePath(),
                     ChildArguments(QCoreApplication::arguments(), options.command),
                     withPins,
                     QString::fromStdString(options.sitesFile),
                     *code.code,
                     newCode,
                     options.command,
                     options.dryRun,
                     options.jobs};
    const bool asks = AsksFirst(options.command) && !options.yes && !options.dryRun;
    if (asks && !CanAskOperator()) {
      return Refuse(UnaskedRefusal(options.command));
    }
    if (asks && options.command == Command::kWrite) {
      std::optional<std::vector<JobReport>> asked = AskedBatchWrite(batch, batch.childArguments);
      if (!asked) {
        PrintTo(stderr, "Przerwano na życzenie operatora: nic nie zapisano w KR-4.\n");
        return kExitDeclined;
      }
      reports = std::move(*asked);
    } else {
      if (asks && !AskOperator(CommandName(options.command) + ": " + std::to_string(sites->size()) +
                               " sterowników. Wykonać?")) {
        PrintTo(stderr, InterruptRequested() ? "Przerwano (Ctrl-C lub SIGTERM): nic nie wysłano.\n"
                                             : "Przerwano na życzenie operatora: nic nie wysłano.\n");
        return InterruptRequested() ? kExitInterrupted : kExitDeclined;
      }
      reports = RunBatch(batch);
    }
  }
  PrintReports(reports, options);
  return ExitCodeOfReports(reports);
}
