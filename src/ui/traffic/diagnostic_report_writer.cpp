/*
 * Gathers the facts of a diagnostic report when it is saved and writes them, with the recorded
 * traffic, as one text file. Save asks for the path before it collects a fact, so a cancelled
 * dialog ends it with nothing written. The port and the link state come through callbacks and are
 * current; the port settings are the string given at construction. The success message depends on
 * what ReportWrite makes of the write.
 */
#include "ui/traffic/diagnostic_report_writer.h"

#include <QDateTime>
#include <QSysInfo>
#include <QtGlobal>

#include "platform/services/error_recording_services.h"
#include "platform/host/whole_file_writer.h"
#include "traffic/diagnostic_report.h"
#include "ui/common/file_access.h"
#include "ui/traffic/traffic_recorder.h"
#include "version.h"

namespace kr4 {

namespace {

// toStdString gives UTF-8, the encoding the file dialog's filter promises.
std::string Text(const QString& text) { return text.toStdString(); }

}  // namespace

void DiagnosticReportWriter::Save(QWidget* parent) {
  const FileDialogSetup setup{FileAccess::DialogFolder(QStringLiteral("C:")),
                              QStringLiteral("Raport diagnostyczny KR-4"),
                              QStringLiteral("Tekst UTF-8 (*.txt)"), QStringLiteral("txt")};
  const std::optional<QString> path = files_.ChooseSaveFile(parent, QStringLiteral("reportSave"), setup);
  if (!path) {
    return;
  }
  DiagnosticFacts facts;
  facts.created = Text(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  facts.programVersion = std::string("kr4-configurator ") + version::kVersion;
  // qVersion() is the Qt library now running, QT_VERSION_STR the one compiled against; the two can
  // differ where Qt is a shared library.
  facts.qtVersion = Text(QStringLiteral("%1 (zbudowany z %2)")
                             .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)));
  facts.system = Text(QStringLiteral("%1, jądro %2 %3, %4")
                          .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                               QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture()));
  const QString port = line_.port();
  facts.port = Text(port.isEmpty() ? QStringLiteral("nie wybrano") : port);
  facts.portSettings = Text(line_.settings);
  facts.linkState = Text(line_.state());
  for (const QString& error : errors_.LastErrors()) {
    facts.errors.push_back(Text(error));
  }
  // The records are read after the dialog has closed, so the report holds the log as it is now,
  // not as it was at the click.
  const std::string report = DiagnosticReportText(facts, traffic_.Log().Records());
  // Owner-only, like a configuration file: the report holds the site's traffic.
  if (files_.ReportWrite(
          WriteWholeFile(*path, Bytes(report.begin(), report.end()), QFileDevice::ReadOwner | QFileDevice::WriteOwner),
          *path)) {
    errors_.ShowInformation(parent, QStringLiteral("Zapisano raport diagnostyczny"));
  }
}

}  // namespace kr4
