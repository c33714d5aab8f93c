// One set of limits for every source of a value: `--set`, a sites file's cell and a .kcf
// through kr4ctl, a .kcf and a backup through the window, against kr4-sim on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>

#include "configuration_window.h"
#include "files/configuration_file.h"
#include "list_dialog_script.h"
#include "listed_simulator_window.h"
#include "settings.h"
#include "sim_process.h"
#include "text/cp1250.h"

namespace kr4::testing {
namespace {

struct Kr4ctlRun {
  int exitCode = -1;
  QString err;
};

// As a script starts it: the access code in the environment.
Kr4ctlRun RunKr4ctl(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KR4_CODE"), QString::fromLatin1(settings::kDefaultAccessCode));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KR4CTL_PATH), arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

Bytes FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QByteArray bytes = file.readAll();
  return Bytes(bytes.begin(), bytes.end());
}

bool WriteFile(const QString& path, const Bytes& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

Bytes Cp1250(const std::string& text) { return Utf8ToCp1250(text).value(); }

// The simulator's start values as a .kcf, read from a simulator of their own.
Bytes StartConfiguration(const QTemporaryDir& folder) {
  SimProcess other;
  const QString path = folder.filePath(QStringLiteral("start.kcf"));
  EXPECT_EQ(RunKr4ctl({"read", "--port", other.PortPath(), "--output", path}).exitCode, 0);
  return FileBytes(path);
}

Bytes WithChange(const Bytes& file, const std::function<void(ConfigurationRecord&)>& change) {
  ConfigurationRecord record = DecodeConfigurationFile(file).value();
  change(record);
  return EncodeConfigurationFile(record);
}

std::string Ones(std::size_t count) { return std::string(count, '1'); }

const std::string kPinRefused = "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry";
const std::string kCodeRefused = "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry";

// A value of each kind that typing could not give, as `--set` and a cell name it and as a
// file holds it.
struct BadValue {
  const char* what;
  const char* name;  // of `--set` and the sites file's column
  std::string text;
  std::function<void(ConfigurationRecord&)> inFile;
  std::string message;
};

std::vector<BadValue> BadValues() {
  return {
      {"a telephone of 40 digits", "tel1", Ones(40), [](auto& r) { r.telephones[0] = Bytes(40, '1'); },
       "Nieprawidłowa wartość: Telefon nr. 1 „" + Ones(40) + "” – 40 znaków, najwyżej 13"},
      {"a telephone of 14 digits", "tel4", Ones(14), [](auto& r) { r.telephones[3] = Bytes(14, '1'); },
       "Nieprawidłowa wartość: Telefon nr. 4 „" + Ones(14) + "” – 14 znaków, najwyżej 13"},
      {"a blank in a telephone", "tel2", "+48 600", [](auto& r) { r.telephones[1] = Cp1250("+48 600"); },
       "Nieprawidłowa wartość: Telefon nr. 2 „+48 600” – tylko cyfry i +"},
      {"an SMS centre of 20", "sms-centre", "+4850120077712345678",
       [](auto& r) { r.smsCentre = Cp1250("+4850120077712345678"); },
       "Nieprawidłowa wartość: Centrum SMS „+4850120077712345678” – 20 znaków, najwyżej 13"},
      {"a Brak of 80", "sms-supply-lost", std::string(80, 'b'),
       [](auto& r) { r.supplyLostText = Bytes(80, 'b'); },
       "Nieprawidłowa wartość: Brak „" + std::string(20, 'b') + "…" + std::string(19, 'b') +
           "” – 80 znaków, najwyżej 30"},
      {"an SMS text of 200", "sms-battery-low", std::string(200, 'a'),
       [](auto& r) { r.batteryDischargedText = Bytes(200, 'a'); },
       "Nieprawidłowa wartość: Rozład. „" + std::string(20, 'a') + "…" + std::string(19, 'a') +
           "” – 200 znaków, najwyżej 30"},
      {"a status word of 10", "status-query", "ABCDEFGHIJ",
       [](auto& r) { r.statusQueryWord = Cp1250("ABCDEFGHIJ"); },
       "Nieprawidłowa wartość: Zapytanie o stan „ABCDEFGHIJ” – 10 znaków, najwyżej 4"},
      {"an SMS limit of 100", "limit-sms", "100",
       [](auto& r) {
         r.smsLimit = {100, false};
       },
       "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99"},
  };
}

// Each value from each of kr4ctl's sources: exit 2, the message naming the field, the value
// and where it came from, and not one byte reaches the controller, whose store stays as it was.
TEST(ValueLimitsEndToEnd, Kr4ctlRefusesABadValueFromEverySourceAndSendsNothing) {
  const QTemporaryDir folder;
  const Bytes start = StartConfiguration(folder);
  ASSERT_FALSE(start.empty());
  const QString good = folder.filePath(QStringLiteral("good.kcf"));
  ASSERT_TRUE(WriteFile(good, start));
  SimProcess sim({QStringLiteral("--verbose")});
  ASSERT_TRUE(sim.Started());
  const QString port = sim.PortPath();
  const QString sites = folder.filePath(QStringLiteral("sites.csv"));
  const QString bad = folder.filePath(QStringLiteral("bad.kcf"));

  // --yes: no question stands between a value and its check.
  const auto expectRefused = [&](const Kr4ctlRun& run, const std::string& message) {
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromStdString(message)))
        << run.err.toStdString() << "\nwanted " << message;
  };
  for (const BadValue& value : BadValues()) {
    SCOPED_TRACE(value.what);
    {
      SCOPED_TRACE("--set");
      expectRefused(RunKr4ctl({"write", good, "--yes", "--port", port, "--set",
                               QString::fromLatin1(value.name) + "=" + QString::fromStdString(value.text)}),
                    value.message);
    }
    {
      SCOPED_TRACE("a sites file's cell");
      const std::string rows =
          "port;" + std::string(value.name) + "\n" + port.toStdString() + ";" + value.text + "\n";
      ASSERT_TRUE(WriteFile(sites, Bytes(rows.begin(), rows.end())));
      expectRefused(RunKr4ctl({"write", good, "--yes", "--sites", sites}),
                    value.message + " (wiersz 2 pliku sterowników)");
    }
    {
      SCOPED_TRACE("a .kcf");
      ASSERT_TRUE(WriteFile(bad, WithChange(start, value.inFile)));
      expectRefused(RunKr4ctl({"write", bad, "--yes", "--port", port}),
                    value.message + " (" + bad.toStdString() + ")");
    }
  }
  // The secrets come from a file alone here; their digits never show.
  const struct {
    const char* what;
    std::function<void(ConfigurationRecord&)> change;
    const std::string& message;
    const char* neverShown;
  } secrets[] = {
      {"a PIN of one digit", [](auto& r) { r.simPin = Cp1250("7"); }, kPinRefused, "„7”"},
      {"a PIN of nine digits", [](auto& r) { r.simPin = Cp1250("987654321"); }, kPinRefused, "987654321"},
      {"an access code of 253 digits", [](auto& r) { r.accessPassword = Bytes(253, '7'); }, kCodeRefused,
       "7777"},
  };
  for (const auto& secret : secrets) {
    SCOPED_TRACE(secret.what);
    ASSERT_TRUE(WriteFile(bad, WithChange(start, secret.change)));
    const Kr4ctlRun run = RunKr4ctl({"write", bad, "--yes", "--port", port});
    expectRefused(run, secret.message);
    EXPECT_FALSE(run.err.contains(QString::fromUtf8(secret.neverShown))) << run.err.toStdString();
  }
  QTest::qWait(300);  // anything on its way would have reached the simulator by now
  EXPECT_FALSE(sim.ErrorOutput().contains("<-")) << sim.ErrorOutput().toStdString();
  const QString held = folder.filePath(QStringLiteral("held.kcf"));
  ASSERT_EQ(RunKr4ctl({"read", "--port", port, "--output", held}).exitCode, 0);
  EXPECT_EQ(FileBytes(held), start) << "the simulator's store changed";
}

// The window loads no such file and restores no such backup: the box names the field and the
// value, no field changes, and the login after a file with a 253-digit code logs in as before.
TEST(ValueLimitsEndToEnd, TheWindowLoadsNoFileOrBackupWithAValueItsFieldCouldNotHold) {
  const QTemporaryDir folder;
  const Bytes start = StartConfiguration(folder);
  ASSERT_FALSE(start.empty());
  SimProcess sim({QStringLiteral("--verbose")});
  ASSERT_TRUE(sim.Started());
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0);
  MainWindow& window = *listed.window;
  const auto fields = ConfigurationOf(window);
  const QString code = window.findChild<QLineEdit*>("Edit_haslo")->text();
  const QString backups = window.configuration().backups().Folder();
  ASSERT_TRUE(QDir().mkpath(backups));
  const QString backup = QDir(backups).filePath(QStringLiteral("2024-03-05_07-08-09_zapis_2.0.kcf"));
  const QString file = folder.filePath(QStringLiteral("bad.kcf"));

  // The code first: a file the window took would leave it in the login field, where a later
  // load asks before it replaces the fields.
  std::vector<std::pair<std::function<void(ConfigurationRecord&)>, std::string>> cases{
      {[](auto& r) { r.accessPassword = Bytes(253, '1'); }, kCodeRefused},
      {[](auto& r) { r.simPin = Cp1250("123456789"); }, kPinRefused},
  };
  for (const BadValue& value : BadValues()) {
    cases.emplace_back(value.inFile, value.message);
  }
  for (const auto& [change, message] : cases) {
    SCOPED_TRACE(message);
    const Bytes bad = WithChange(start, change);
    ASSERT_TRUE(WriteFile(file, bad));
    listed.services.boxes.clear();
    listed.services.AnswerFileDialog(file);
    window.findChild<QAction*>("Odczyt1")->trigger();
    EXPECT_EQ(listed.services.BoxTexts(), QStringList{QString::fromStdString(message)}) << "a .kcf";

    ASSERT_TRUE(WriteFile(backup, bad));
    listed.services.boxes.clear();
    listed.services.dialogScripts = {Press("Load", nullptr, "Folder")};
    window.findChild<QAction*>("Kopie1")->trigger();
    EXPECT_EQ(listed.services.BoxTexts(), QStringList{QString::fromStdString(message)}) << "a backup";
    EXPECT_EQ(ConfigurationOf(window), fields);
    EXPECT_EQ(window.findChild<QLineEdit*>("Edit_haslo")->text(), code);
  }
  listed.services.boxes.clear();
  ASSERT_TRUE(listed.Login()) << listed.services.BoxTexts().join(", ").toStdString();
  EXPECT_TRUE(listed.services.BoxTexts().isEmpty()) << listed.services.BoxTexts().join(", ").toStdString();
}

}  // namespace
}  // namespace kr4::testing
