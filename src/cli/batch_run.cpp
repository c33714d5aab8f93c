#include "cli/batch_run.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

#include "cli/progress_bar.h"

namespace kr4 {

namespace {

// The child's report from the JSON object it printed; a child that printed none failed.
JobReport ReportOfChild(const std::string& port, QProcess& child) {
  JobReport report;
  report.port = port;
  const QJsonDocument document = QJsonDocument::fromJson(child.readAllStandardOutput().trimmed());
  const QString errors = QString::fromUtf8(child.readAllStandardError()).trimmed();
  if (!document.isObject() || child.exitStatus() != QProcess::NormalExit) {
    report.exitCode = kExitFailed;
    report.failure = "Praca dla portu " + port + " zakończyła się błędem programu";
    if (!errors.isEmpty()) {
      report.failure += ": " + errors.toStdString();
    }
    return report;
  }
  QJsonObject object = document.object();
  report.exitCode = object.value(QStringLiteral("exitCode")).toInt(kExitFailed);
  report.failure = object.value(QStringLiteral("failure")).toString().toStdString();
  for (const QJsonValue& line : object.value(QStringLiteral("messages")).toArray()) {
    report.lines.push_back(line.toString().toStdString());
  }
  for (const char* key : {"port", "command", "exitCode", "ok", "messages", "failure"}) {
    object.remove(QString::fromLatin1(key));
  }
  report.details = object;
  return report;
}

}  // namespace

std::vector<JobReport> RunBatch(const QString& program, const QStringList& childArguments,
                                const std::vector<Site>& sites, const QString& sitesFile,
                                const std::string& accessCode, const std::string& newCode) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KR4_CODE"), QString::fromStdString(accessCode));
  if (!newCode.empty()) {
    environment.insert(QStringLiteral("KR4_NEW_CODE"), QString::fromStdString(newCode));
  }
  std::vector<std::unique_ptr<QProcess>> children;
  QEventLoop loop;
  std::size_t finished = 0;
  ProgressBar bar;
  const auto showProgress = [&] {
    bar.Show("Sterowniki: " + std::to_string(finished) + " z " + std::to_string(sites.size()),
             static_cast<int>(finished * 100 / sites.size()));
  };
  showProgress();
  for (const Site& site : sites) {
    auto child = std::make_unique<QProcess>();
    // The row's SIM PIN, never among the child's arguments.
    QProcessEnvironment ownEnvironment = environment;
    ownEnvironment.remove(QStringLiteral("KR4_PIN"));
    if (!site.simPin.empty()) {
      ownEnvironment.insert(QStringLiteral("KR4_PIN"), QString::fromStdString(site.simPin));
    }
    child->setProcessEnvironment(ownEnvironment);
    QStringList arguments = childArguments;
    arguments << QStringLiteral("--port") << QString::fromStdString(site.port) << QStringLiteral("--json");
    if (!sitesFile.isEmpty()) {
      arguments << QStringLiteral("--sites") << sitesFile;
    }
    QObject::connect(child.get(), &QProcess::finished, &loop, [&] {
      ++finished;
      showProgress();
      if (finished == sites.size()) {
        loop.quit();
      }
    });
    QObject::connect(child.get(), &QProcess::errorOccurred, &loop, [&, process = child.get()](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) {
        process->setProperty("failedToStart", true);
        ++finished;
        showProgress();
        if (finished == sites.size()) {
          loop.quit();
        }
      }
    });
    child->start(program, arguments);
    children.push_back(std::move(child));
  }
  if (finished < sites.size()) {
    loop.exec();
  }
  bar.Finish();
  std::vector<JobReport> reports;
  for (std::size_t index = 0; index < sites.size(); ++index) {
    reports.push_back(ReportOfChild(sites[index].port, *children[index]));
  }
  return reports;
}

}  // namespace kr4
