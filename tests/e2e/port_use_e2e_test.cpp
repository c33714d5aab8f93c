/*
 * Runs the main window and kr4ctl against a real kr4-sim and checks what they say about its serial
 * port: how it is labelled, why a registry is passed over, which program holds a busy port and
 * which name the port keeps. The simulators are found through XDG_RUNTIME_DIR, so a test points
 * this process at a folder before it builds the window and hands the same folder to its kr4ctl
 * runs. Expected texts are built from the simulator's own path and device name, since these can
 * differ from run to run.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "listed_simulator_window.h"
#include "settings.h"
#include "sim_process.h"
#include "ui/session/port_list_window.h"

namespace kr4::testing {
namespace {

// What one run left behind; -1 stands for a crash, so it cannot be taken for an exit code the
// program chose.
struct Kr4ctlRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// kr4ctl with the registry of runtimeFolder and the access code in the environment.
Kr4ctlRun RunKr4ctl(const QString& runtimeFolder, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Replaces an inherited value, and only in the child's copy: this process keeps its own
  // environment.
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
  environment.insert(QStringLiteral("KR4_CODE"), QString::fromLatin1(settings::kDefaultAccessCode));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KR4CTL_PATH), arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// XDG_RUNTIME_DIR names the folder above the registry, hence the parent: /tmp/x/kr4-ports gives
// /tmp/x.
QString RuntimeFolderOf(const SimProcess& sim) { return QFileInfo(sim.RegistryDirectory()).path(); }

// The window's port list reads the registry of this folder while the object lives: every
// refresh, not only the first reading.
class RegistryOf {
 public:
  // The old value is saved in the initialisers, before the body overwrites it. The flag is needed
  // beside it because qgetenv gives an empty array both for an unset variable and for an empty
  // one.
  explicit RegistryOf(const QString& runtimeFolder)
      : wasSet_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), previous_(qgetenv("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", runtimeFolder.toUtf8());
  }
  // Puts back what the constructor found, so objects must end in the reverse order of their
  // making. One declared before a window outlives it, and the window's refreshes all see the same
  // registry.
  ~RegistryOf() {
    if (wasSet_) {
      qputenv("XDG_RUNTIME_DIR", previous_);
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
  }
  // A copy would restore the variable a second time, possibly under an object that still relies on
  // its own value.
  RegistryOf(const RegistryOf&) = delete;
  RegistryOf& operator=(const RegistryOf&) = delete;

 private:
  bool wasSet_;
  QByteArray previous_;
};

// The line of the "Porty COM" window that lists the port, -1 when none does.
int LineOf(const QPlainTextEdit& view, const QString& text) {
  // Whole lines are compared: /dev/pts/3 is not found in a line that reads /dev/pts/31.
  return static_cast<int>(view.toPlainText().split(QLatin1Char('\n')).indexOf(text));
}

// value() gives an empty string for a line outside the text, -1 included, so a missing line fails
// a comparison instead of ending the test program.
QString LineAt(const QPlainTextEdit& view, int line) {
  return view.toPlainText().split(QLatin1Char('\n')).value(line);
}

// Another program holding the port open until the test ends.
class PortHolder {
 public:
  explicit PortHolder(const QString& portPath) {
    process_.start(QStringLiteral(PORT_HOLDER_PATH), {portPath});
    // Output may come in pieces, so this waits for a whole line. A holder that cannot open the
    // port writes to standard error alone and exits: the wait returns false, the line read is
    // empty and held_ stays false.
    while (process_.waitForReadyRead(5000) && !process_.canReadLine()) {
    }
    held_ = process_.readLine().trimmed() == "held";
  }
  ~PortHolder() {
    // The end of its input is what makes the holder leave its loop and close the port; the kill is
    // for one still running after 5 seconds.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  bool Held() const { return held_; }
  // Meaningful while the holder runs; QProcess gives 0 once it has ended.
  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
  bool held_ = false;
};

TEST(PortUseEndToEnd, ASimulatedPortIsLabelledSoInBothListsUnderItsOwnPath) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  const QString label = QStringLiteral("symulator KR-4 (%1)").arg(sim.DeviceName());

  const RegistryOf registry(RuntimeFolderOf(sim));
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0);
  listed.window->portListWindow().ShowFreshList();
  const PortListWindowControls& list = listed.window->portListWindow().controls();
  // Paths and descriptions stand in two separate views, so the line found in the first is the
  // index into the second.
  const int line = LineOf(*list.PortyCom, sim.PortPath());
  ASSERT_GE(line, 0) << list.PortyCom->toPlainText().toStdString();
  EXPECT_EQ(LineAt(*list.DevCom, line).toStdString(), label.toStdString());
  EXPECT_EQ(listed.window->findChild<QComboBox*>("ComCombo")->currentText().toStdString(), sim.PortPath().toStdString());

  const Kr4ctlRun text = RunKr4ctl(RuntimeFolderOf(sim), {"ports"});
  EXPECT_EQ(text.exitCode, 0);
  // The text form is one line for each port, the path and the label with a tab between; a whole
  // line has to match.
  EXPECT_TRUE(text.out.split(QLatin1Char('\n')).contains(sim.PortPath() + "\t" + label)) << text.out.toStdString();

  const Kr4ctlRun json = RunKr4ctl(RuntimeFolderOf(sim), {"ports", "--json"});
  EXPECT_EQ(json.exitCode, 0);
  const QJsonArray ports = QJsonDocument::fromJson(json.out.toUtf8()).array();
  const auto simulator = std::find_if(ports.begin(), ports.end(), [&](const QJsonValue& port) {
    return port.toObject().value("name").toString() == sim.PortPath();
  });
  ASSERT_NE(simulator, ports.end()) << json.out.toStdString();
  EXPECT_EQ(simulator->toObject().value("description").toString().toStdString(), label.toStdString());
  EXPECT_EQ(simulator->toObject().value("simulated"), QJsonValue(true));
}

// Another local user may make the registry folder first and list a port of theirs: a folder
// open to others is not read, and both faces say why the simulators are missing.
TEST(PortUseEndToEnd, ARegistryFolderOpenToOthersIsNotReadAndBothFacesSaySo) {
  SimProcess sim;  // a real terminal for the planted entry to name
  ASSERT_TRUE(sim.Started());
  const QTemporaryDir runtime;
  const QString folder = QDir(runtime.path()).filePath(QStringLiteral("kr4-ports"));
  ASSERT_TRUE(QDir().mkdir(folder));
  QFile entry(QDir(folder).filePath(QStringLiteral("planted")));
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  // The simulator registered itself in a folder of its own, so in this registry the planted entry
  // alone could bring its path into a list.
  entry.write(sim.PortPath().toUtf8() + '\n');
  entry.close();
  // Set explicitly after mkdir, whose mode the umask would cut: the note below expects exactly
  // 0777.
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
  const QString note = QStringLiteral("Porty symulatora pominięte: folder %1 ma prawa 0777 zamiast 0700.").arg(folder);

  {
    const RegistryOf registry(runtime.path());
    QtSerialPort port;
    SystemPortSource source;
    ScriptedServices services;
    MainWindow window(MainWindow::Environment{port, source, services, &LocalClockNow});
    auto* combo = window.findChild<QComboBox*>("ComCombo");
    EXPECT_EQ(combo->findText(sim.PortPath()), -1);
    // The note must be there as soon as the window is built, and again after the refresh below.
    EXPECT_EQ(combo->toolTip().toStdString(), note.toStdString());
    window.portListWindow().ShowFreshList();
    EXPECT_EQ(LineOf(*window.portListWindow().controls().PortyCom, sim.PortPath()), -1);
    EXPECT_EQ(window.portListWindow().controls().PortyCom->toolTip().toStdString(), note.toStdString());
  }

  const Kr4ctlRun run = RunKr4ctl(runtime.path(), {"ports"});
  // A registry passed over is a notice, not a failure: the code stays 0 and the note goes to
  // standard error, apart from the list.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.out.contains(sim.PortPath())) << run.out.toStdString();
  EXPECT_EQ(run.err.toStdString(), ("kr4ctl: " + note + "\n").toStdString());
}

// A port another program holds is busy, and both faces name the program; permissions and
// groups have nothing to do with it.
TEST(PortUseEndToEnd, APortAnotherProgramHoldsIsBusyInBothFacesNamingTheProgram) {
  // Without --verbose the simulator would not log its requests, and the check for "<-" at the end
  // would prove nothing.
  SimProcess sim({QStringLiteral("--verbose")});
  ASSERT_TRUE(sim.Started());
  // Takes the port before the window and kr4ctl try it, and keeps it until both have been refused.
  const PortHolder holder(sim.PortPath());
  ASSERT_TRUE(holder.Held());
  const QString busy = QStringLiteral("Port COM niedostępny\nPort %1 jest zajęty przez program port-holder (PID %2).")
                           .arg(sim.PortPath())
                           .arg(holder.Pid());

  const RegistryOf registry(RuntimeFolderOf(sim));
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0);
  QTest::mouseClick(listed.window->findChild<QWidget*>("Button_polacz"), Qt::LeftButton);
  ASSERT_FALSE(listed.services.boxes.empty());
  EXPECT_EQ(listed.services.boxes.front().text.toStdString(), busy.toStdString());

  const Kr4ctlRun run = RunKr4ctl(RuntimeFolderOf(sim), {"status", "--port", sim.PortPath()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.err.contains(busy)) << run.err.toStdString();
  EXPECT_FALSE(sim.ErrorOutput().contains("<-")) << "nothing reached the controller";
}

// Qt calls /dev/pts/3 "pts/3": the session's port must keep the name the list shows, through
// a refresh while logged in and in the status line.
TEST(PortUseEndToEnd, TheChosenPortKeepsTheListsNameThroughARefresh) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  const RegistryOf registry(RuntimeFolderOf(sim));
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0);
  ASSERT_TRUE(listed.Login());
  auto* combo = listed.window->findChild<QComboBox*>("ComCombo");
  // Taken after the login and before the refresh: a session port known as "pts/3" beside a listed
  // "/dev/pts/3" would show as one entry more.
  const int listedCount = combo->count();

  listed.window->portListWindow().ShowFreshList();
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) {
    items << combo->itemText(i);
  }
  EXPECT_EQ(combo->count(), listedCount) << items.join(", ").toStdString();
  EXPECT_EQ(combo->currentText().toStdString(), sim.PortPath().toStdString());
  EXPECT_EQ(listed.port.PortName().toStdString(), sim.PortPath().toStdString());
  const auto* portPanel = listed.window->statusBar()->findChild<QLabel*>("LinePort");
  ASSERT_NE(portPanel, nullptr);
  // The panel may be brought up to date a little after the refresh, so its text is awaited for up
  // to 2 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return portPanel->text() == "Port: " + sim.PortPath(); }, 2000))
      << portPanel->text().toStdString();
}

}  // namespace
}  // namespace kr4::testing
