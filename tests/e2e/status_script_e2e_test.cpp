/*
 * Feeds kr4-sim a script of status changes and checks both outcomes: a good script alters the
 * replies poll by poll, a bad one stops the program before it offers a port. The replies are read
 * through kr4ctl, a new process for each request, so the place in the script has to be kept by the
 * simulator. No window runs here, because its own polling would use up script lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "settings.h"
#include "sim_process.h"

namespace kr4::testing {
namespace {

// The file is closed when this returns, so the text is on disk before a simulator opens it.
QString WriteScript(const QTemporaryDir& folder, const QByteArray& text) {
  const QString path = folder.filePath(QStringLiteral("status.txt"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return path;
}

// One `kr4ctl status --json`: a login, one status request, a logout.
QJsonObject StatusSeen(const QString& port) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KR4_CODE"), QString::fromLatin1(settings::kDefaultAccessCode));
  process.setProcessEnvironment(environment);
  process.setChildProcessModifier([] { setsid(); });  // no terminal to ask on
  process.start(QStringLiteral(KR4CTL_PATH), {"status", "--port", port, "--json"});
  process.waitForFinished(30000);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  // Output that is not JSON gives an empty object, which then fails the caller's comparisons.
  return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Each status request the simulator takes is one poll of its script, whoever sends it.
TEST(StatusScriptEndToEnd, TheScriptChangesTheRepliesAClientSeesFromItsPollOn) {
  QTemporaryDir folder;
  // The leading number is the poll at which a line takes effect. sms=4 sets the count and sms=+1
  // adds to it, so the polls see 4, then 5.
  const QString script = WriteScript(folder,
                                     "# the mains go, the modem logs in again, an alarm SMS goes out\n"
                                     "1 supply=205 supply-missing=1 stage=11 signal=99 sms=4\n"
                                     "2 supply=265 supply-missing=0 stage=19 signal=15 sms=+1\n");
  SimProcess sim({"--status-script", script});
  ASSERT_TRUE(sim.Started());

  const QJsonObject first = StatusSeen(sim.PortPath());
  EXPECT_EQ(first["supply"].toDouble(), 3.8);
  EXPECT_EQ(first["modem"].toString(), QStringLiteral("Logowanie do sieci GSM"));
  // The key must be present and hold null: a missing one would be undefined, for which isNull() is
  // false.
  EXPECT_TRUE(first["signal"].isNull());
  EXPECT_EQ(first["smsUsed"].toInt(), 4);
  // The braces run both requests in order, as polls 2 and 3. The third has no line of its own, so
  // it shows that values last and that +1 is added once: still 5, not 6.
  for (const QJsonObject& later : {StatusSeen(sim.PortPath()), StatusSeen(sim.PortPath())}) {
    EXPECT_EQ(later["supply"].toDouble(), 4.9);
    EXPECT_EQ(later["modem"].toString(), QStringLiteral("Połączony z siecią GSM"));
    EXPECT_EQ(later["signal"].toInt(), 15);
    EXPECT_EQ(later["smsUsed"].toInt(), 5);
  }
}

TEST(StatusScriptEndToEnd, ABadLineEndsTheSimulatorWithCodeTwoNamingTheLine) {
  QTemporaryDir folder;
  // The first line is valid, so the message has to count lines to name the second.
  const QString script = WriteScript(folder, "1 supply=205\n2 supply=lots\n");
  QProcess sim;
  // Started directly because this run is meant to end by itself; a simulator that accepted the
  // script and ran on would fail the wait.
  sim.start(QStringLiteral(KR4_SIM_PATH), {"--status-script", script});
  ASSERT_TRUE(sim.waitForFinished(10000));
  EXPECT_EQ(sim.exitCode(), 2);
  EXPECT_EQ(QString::fromUtf8(sim.readAllStandardError()),
            "kr4-sim: status script " + script +
                ", line 2: supply needs a whole number from 0 to 65535, not \"lots\"\n");
  EXPECT_TRUE(sim.readAllStandardOutput().isEmpty()) << "no port was offered";
}

}  // namespace
}  // namespace kr4::testing
