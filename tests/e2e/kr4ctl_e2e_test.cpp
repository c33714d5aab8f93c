/*
 * Runs the kr4ctl program as a child process against simulated controllers and checks what a
 * script relies on: exit codes, messages, saved files, JSON lines and the requests the controller
 * heard. RunKr4ctl goes from start to finish in one call; tests that must act while the program
 * runs use its two halves, or ControllingTerminal when a question has to be answered. Expected
 * results come from the application's own window, from a second read of the controller or from the
 * simulator's log. Tests share no controller, but inside a test the order counts, since one
 * simulator keeps its state from run to run.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include <QRegularExpression>

#include "files/configuration_file.h"
#include "firmware_test_image.h"
#include "listed_simulator_window.h"
#include "platform/host/backup_folder.h"
#include "settings.h"
#include "sim_process.h"
#include "text/cp1250.h"
#include "ui/main_window/main_window.h"

namespace kr4::testing {
namespace {

// What one finished run left behind. An exitCode of -1 means that the program did not end by
// itself, for instance that a signal killed it, so it can't be mistaken for one of kr4ctl's own
// codes.
struct Kr4ctlRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// kr4ctl as a script starts it: the access code in the environment, the output captured, in a
// session of its own without a controlling terminal (as from cron), so that no question can
// reach the terminal the tests were started from.
void StartKr4ctl(QProcess& process, const QStringList& arguments,
                 const QProcessEnvironment& extra = QProcessEnvironment()) {
  // Later inserts replace earlier ones: the inherited environment comes first, then the default
  // code, then the caller's variables. So Variable("KR4_CODE", "97531") wins over the default
  // code, and a KR4_CODE set in the shell that started the tests loses to both.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KR4_CODE"), QString::fromLatin1(settings::kDefaultAccessCode));
  environment.insert(extra);
  process.setProcessEnvironment(environment);
  // Runs in the child between fork and exec, where only async-signal-safe calls such as setsid are
  // allowed. A freshly forked child leads no process group, so setsid can succeed.
  process.setChildProcessModifier([] { setsid(); });
  process.start(QStringLiteral(KR4CTL_PATH), arguments);
}

// Second half of a run: waits up to three minutes, then collects the result. It may also be called
// on a process that has already ended, as the batch test does; the wait then returns at once and
// the captured output is still there to be read.
Kr4ctlRun FinishKr4ctl(QProcess& process) {
  process.waitForFinished(180000);
  // The exit code has a meaning only after a normal exit, so a crash is turned into -1. Both
  // streams are decoded as UTF-8, because the tests look for Polish text in them.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Blocks until the program has ended. A test that has to kill a simulator, send a signal or look
// at the processes in mid-run calls StartKr4ctl and FinishKr4ctl itself.
Kr4ctlRun RunKr4ctl(const QStringList& arguments, const QProcessEnvironment& extra = QProcessEnvironment()) {
  QProcess process;
  StartKr4ctl(process, arguments, extra);
  return FinishKr4ctl(process);
}

// An environment holding just this one variable. It is meant as the `extra` of StartKr4ctl, which
// lays it over the inherited one; used alone as a process environment it would leave out
// everything else, PATH included.
QProcessEnvironment Variable(const char* name, const QString& value) {
  QProcessEnvironment environment;
  environment.insert(QString::fromLatin1(name), value);
  return environment;
}

// A file that can't be opened reads like an empty one. Two missing files would therefore compare
// equal, so a test that compares files needs another check that at least one of them has content.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulator's delivery: byte by byte as the line paces them, and in groups as a USB
// adapter hands them over.
const QStringList kDeliveries[] = {
    {QStringLiteral("--pace")},
    {QStringLiteral("--pace"), QStringLiteral("--chunk"), QStringLiteral("62"), QStringLiteral("--latency"),
     QStringLiteral("16")},
};

// What the window saves after "Odczytaj" of the same controller.
QByteArray WindowSavedConfiguration(const SimProcess& sim, const QString& path) {
  // Opens the window on the port, so no kr4ctl run may still be using it. A window that does not
  // list the simulator, or a login that fails, gives an empty result, which the caller has to test
  // for before comparing.
  ListedSimulatorWindow listed(sim);
  if (listed.listedAt < 0 || !listed.Login()) {
    return {};
  }
  QTest::mouseClick(listed.window->findChild<QWidget*>("Icon_get"), Qt::LeftButton);
  // The path is handed over before the action is triggered, because the save asks for it while
  // trigger() runs. The file is read right after, so the save has to be complete when trigger()
  // returns.
  listed.services.AnswerFileDialog(path);
  listed.window->findChild<QAction*>("Zapis1")->trigger();
  return FileBytes(path);
}

// Changes the controller, then lets the command line and the window read it one after the other
// and compares their files byte by byte. The look for the new telephone number guards against two
// files that agree because both missed the change.
TEST(Kr4ctlEndToEnd, ReadGivesTheFileTheWindowSavesAfterARead) {
  for (const QStringList& delivery : kDeliveries) {
    SCOPED_TRACE(delivery.join(' ').toStdString());
    SimProcess sim(delivery);
    ASSERT_TRUE(sim.Started());
    const QTemporaryDir folder;
    // Something else than the simulator's start values, so that the read has to carry it.
    const QString edited = folder.filePath(QStringLiteral("edited.kcf"));
    ASSERT_EQ(RunKr4ctl({"read", "--port", sim.PortPath(), "--output", edited}).exitCode, 0);
    // The values are picked to be awkward on the way: a text with Polish letters and a comma, and
    // a negative number with a decimal comma. Both have to survive the command line, the write and
    // the two reads.
    const Kr4ctlRun write = RunKr4ctl({"write", edited, "--port", sim.PortPath(), "--yes", "--set", "tel1=+48601202303",
                                       "--set", "sms-temp-high=Gorąco, żółć", "--set", "temp-correction=-1,25"});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();

    const QString byCommandLine = folder.filePath(QStringLiteral("kr4ctl.kcf"));
    const Kr4ctlRun read = RunKr4ctl({"read", "--port", sim.PortPath(), "--output", byCommandLine});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QByteArray saved = WindowSavedConfiguration(sim, folder.filePath(QStringLiteral("window.kcf")));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(FileBytes(byCommandLine), saved);
    EXPECT_TRUE(saved.contains(QByteArrayLiteral("+48601202303")));
    // Masks out the read bits of the group and of others and expects neither to be set; the
    // owner's bits don't matter here.
    EXPECT_EQ(QFile::permissions(byCommandLine) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "the file holds the access code and the PIN";
  }
}

// The view's text file and the CSV file of a whole download, as the window saves them. The
// text file's first two lines say when it was printed, so they differ by the seconds between.
TEST(Kr4ctlEndToEnd, HistoryGivesTheWindowsCsvAndTextFiles) {
  for (const QStringList& delivery : kDeliveries) {
    SCOPED_TRACE(delivery.join(' ').toStdString());
    SimProcess sim(delivery + QStringList{QStringLiteral("--history"), QStringLiteral("120")});
    ASSERT_TRUE(sim.Started());
    const QTemporaryDir folder;
    // The two runs differ in the file name alone, so it is the name's ending that selects CSV or
    // text.
    for (const char* name : {"kr4ctl.csv", "kr4ctl.txt"}) {
      const Kr4ctlRun run = RunKr4ctl({"history", "--port", sim.PortPath(), "--output", folder.filePath(name)});
      ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    ListedSimulatorWindow listed(sim);
    ASSERT_TRUE(listed.Login());
    auto* view = listed.window->findChild<QTextEdit*>("trm");
    QTest::mouseClick(listed.window->findChild<QWidget*>("ButtonPobierz"), Qt::LeftButton);
    // The closing line of the view is the sign that the download is complete. Saving before it
    // appears would compare a partial log with kr4ctl's whole one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->document()->lastBlock().text() == "Koniec historii"; }, 30000));
    for (const char* name : {"window.csv", "window.txt"}) {
      listed.services.AnswerFileDialog(folder.filePath(name));
      QTest::mouseClick(listed.window->findChild<QWidget*>("ButtonZapisz"), Qt::LeftButton);
    }
    const QByteArray csv = FileBytes(folder.filePath("window.csv"));
    ASSERT_FALSE(csv.isEmpty());
    EXPECT_EQ(FileBytes(folder.filePath("kr4ctl.csv")), csv);
    const QList<QByteArray> windowLines = FileBytes(folder.filePath("window.txt")).split('\n');
    const QList<QByteArray> commandLines = FileBytes(folder.filePath("kr4ctl.txt")).split('\n');
    // Rules out a comparison of two nearly empty files: 120 entries must give more than 100 lines.
    // The sizes are compared next, so that a missing line is reported as such and not as a
    // difference in content.
    ASSERT_GT(windowLines.size(), 100);
    ASSERT_EQ(commandLines.size(), windowLines.size());
    // mid(2) drops the two lines that carry the printing time; from the third line on the files
    // must be identical.
    EXPECT_EQ(commandLines.mid(2), windowLines.mid(2));
    // The prefix stops while the text is still plain ASCII, so the check does not depend on the
    // encoding the file is written in.
    EXPECT_TRUE(commandLines[0].startsWith(" Wydruk zdarze")) << commandLines[0].toStdString();
  }
}

// A log that came short, by an entry lost on the line or by the port lost mid-download, is
// kept in no file: a script finds exit 1, how many of how many came, and nothing that could
// pass for the whole log.
TEST(Kr4ctlEndToEnd, HistoryThatCameShortIsSavedInNoFile) {
  const QTemporaryDir folder;
  // Captures two numbers, the entries received and the entries announced. Matching the whole
  // sentence also checks that the message says nothing was saved.
  const QRegularExpression told(
      QStringLiteral("Przerwano pobieranie historii: odebrano (\\d+) z (\\d+) zdarzeń\\. Nic nie zapisano\\."));
  {
    SimProcess lossy({QStringLiteral("--history"), QStringLiteral("20"), QStringLiteral("--drop-reply"), QStringLiteral("3")});
    ASSERT_TRUE(lossy.Started());
    const QString file = folder.filePath(QStringLiteral("lossy.csv"));
    const Kr4ctlRun run = RunKr4ctl({"history", "--port", lossy.PortPath(), "--output", file});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QRegularExpressionMatch said = told.match(run.err);
    ASSERT_TRUE(said.hasMatch()) << run.err.toStdString();
    // One of the 20 entries is lost on the way, so 19 of 20 must be reported. The download runs to
    // its end here, unlike in the second part, and must be refused all the same.
    EXPECT_EQ(said.captured(1), QStringLiteral("19"));
    EXPECT_EQ(said.captured(2), QStringLiteral("20"));
    EXPECT_FALSE(QFile::exists(file));
  }
  {
    SimProcess sim({QStringLiteral("--verbose"), QStringLiteral("--pace"), QStringLiteral("--history"),
                    QStringLiteral("300")});
    ASSERT_TRUE(sim.Started());
    const QString file = folder.filePath(QStringLiteral("lost.txt"));
    // Started without waiting, so that the simulator can be killed while the download is under
    // way.
    QProcess history;
    StartKr4ctl(history, {"history", "--port", sim.PortPath(), "--output", file});
    // Killed once some entries have gone out, long before the 300th.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.ErrorOutput().count('\n') >= 40; }, 30000));
    sim.Kill();
    const Kr4ctlRun run = FinishKr4ctl(history);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QRegularExpressionMatch said = told.match(run.err);
    ASSERT_TRUE(said.hasMatch()) << run.err.toStdString();
    // How many entries got through depends on the moment of the kill, so only the range is fixed:
    // at least 1 and at most 299. The total was announced by the controller beforehand and is
    // exactly 300.
    EXPECT_GT(said.captured(1).toInt(), 0);
    EXPECT_LT(said.captured(1).toInt(), 300);
    EXPECT_EQ(said.captured(2), QStringLiteral("300"));
    EXPECT_FALSE(QFile::exists(file));
  }
}

// For output that is one JSON object. Text that does not parse gives an empty object, whose values
// then read as 0, an empty string or an empty array, so a failing check should print the raw
// output too.
QJsonObject JsonOf(const QString& out) { return QJsonDocument::fromJson(out.trimmed().toUtf8()).object(); }

// The dry run prints the differences; the write then sends exactly those, and a read after it
// finds every other parameter as it was.
TEST(Kr4ctlEndToEnd, AWriteWithSetChangesWhatTheDryRunPrintedAndNothingElse) {
  for (const QStringList& delivery : kDeliveries) {
    SCOPED_TRACE(delivery.join(' ').toStdString());
    SimProcess sim(delivery);
    ASSERT_TRUE(sim.Started());
    const QTemporaryDir folder;
    const QString before = folder.filePath(QStringLiteral("before.kcf"));
    ASSERT_EQ(RunKr4ctl({"read", "--port", sim.PortPath(), "--output", before}).exitCode, 0);
    // Three settings but two differences: limit-sms and sms-filter are two halves of one
    // parameter, shown together as "7, filtr: tak", while tel2 is a parameter of its own.
    const QStringList settings{"--set", "tel2=600700800", "--set", "limit-sms=7", "--set", "sms-filter=tak"};

    const Kr4ctlRun dryRun = RunKr4ctl(QStringList{"write", before, "--port", sim.PortPath(), "--dry-run", "--json"} + settings);
    ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    const QJsonArray differences = JsonOf(dryRun.out).value("differences").toArray();
    ASSERT_EQ(differences.size(), 2) << dryRun.out.toStdString();  // the PIN is set only below
    EXPECT_EQ(differences[0].toObject().value("parameter").toString(), "Telefon nr. 2");
    EXPECT_EQ(differences[1].toObject().value("new").toString(), "7, filtr: tak");
    const QString afterDryRun = folder.filePath(QStringLiteral("after-dry-run.kcf"));
    ASSERT_EQ(RunKr4ctl({"read", "--port", sim.PortPath(), "--output", afterDryRun}).exitCode, 0);
    // The reads before and after the dry run must give the same bytes, which shows that not even a
    // value equal to the announced one was stored.
    EXPECT_EQ(FileBytes(afterDryRun), FileBytes(before)) << "the dry run wrote";

    const QString trace = folder.filePath(QStringLiteral("ruch.txt"));
    const QString pinFile = folder.filePath(QStringLiteral("pin.txt"));
    // The PIN comes from a file and only in the real write, so that run changes three parameters
    // where the dry run listed two. The trailing newline is not part of the PIN, as the read
    // afterwards shows.
    ASSERT_TRUE(WriteBytesToFile(pinFile, AsciiBytes("2468\n")));
    const Kr4ctlRun write = RunKr4ctl(
        QStringList{"write", before, "--port", sim.PortPath(), "--pin-file", pinFile, "--trace", trace, "--yes"} +
        settings);
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.out.contains("Zapis sprawdzony: 20 parametrów zgodnych")) << write.out.toStdString();
    // The line tells that the PIN changes but hides both values. The next check makes sure that
    // the new one does not slip out anywhere else in the output.
    EXPECT_TRUE(write.out.contains("PIN karty SIM: „(ukryty)” → „(ukryty)”")) << write.out.toStdString();
    EXPECT_FALSE(write.out.contains("2468")) << "the PIN shows in the differences";
    // The traffic log: every frame, the login's code and the PIN masked both ways.
    const QByteArray traced = FileBytes(trace);
    // 1 + 3 × 20 = 61 frames from the PC. It is a lower bound, so further frames, such as a
    // logout, don't fail the test.
    EXPECT_GE(traced.count("PC → KR-4"), 61) << "a login, 20 reads, 20 writes, 20 reads back";
    // The log shows bytes in hexadecimal, so a search for "2468" itself would find nothing and
    // prove nothing. The digits are looked for as their ASCII codes: "2" is 32, "4" is 34, "6" is
    // 36 and "8" is 38.
    EXPECT_FALSE(traced.contains("32 34 36 38")) << "the new PIN in clear";
    EXPECT_FALSE(traced.contains("35 38 31 36")) << "the access code or the old PIN in clear";
    const QString after = folder.filePath(QStringLiteral("after.kcf"));
    ASSERT_EQ(RunKr4ctl({"read", "--port", sim.PortPath(), "--output", after}).exitCode, 0);
    const QByteArray beforeBytes = FileBytes(before);
    const QByteArray afterBytes = FileBytes(after);
    const std::optional<ConfigurationRecord> was = DecodeConfigurationFile(Bytes(beforeBytes.begin(), beforeBytes.end()));
    std::optional<ConfigurationRecord> is = DecodeConfigurationFile(Bytes(afterBytes.begin(), afterBytes.end()));
    // Both files have to decode before either record is used; a missing or damaged file ends the
    // test here instead of at a dereference of an empty optional.
    ASSERT_TRUE(was && is);
    EXPECT_EQ(is->telephones[1], AsciiBytes("600700800"));
    EXPECT_EQ(is->simPin, AsciiBytes("2468"));
    // Each expected change is checked and then put back to its old value in `is`. What is left
    // must equal `was`, so the one comparison at the end covers all the other fields of the
    // record, including fields added later.
    is->simPin = was->simPin;
    EXPECT_EQ(is->smsLimit, (SmsLimit{7, true}));
    is->telephones[1] = was->telephones[1];
    is->smsLimit = was->smsLimit;
    EXPECT_EQ(*is, *was) << "a parameter changed that the dry run did not list";
  }
}

// The simulator is told to store a value other than the one it was sent. The write itself goes
// through, and only the comparison after reading back can notice it.
TEST(Kr4ctlEndToEnd, AReadBackThatDisagreesExitsThreeNamingTheParameter) {
  for (const QStringList& delivery : kDeliveries) {
    SCOPED_TRACE(delivery.join(' ').toStdString());
    SimProcess sim(delivery + QStringList{QStringLiteral("--misstore"), QStringLiteral("3")});
    ASSERT_TRUE(sim.Started());
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("kr4.kcf"));
    ASSERT_EQ(RunKr4ctl({"read", "--port", sim.PortPath(), "--output", file}).exitCode, 0);
    const Kr4ctlRun write = RunKr4ctl({"write", file, "--port", sim.PortPath(), "--set", "tel1=123456789", "--yes"});
    // 3 is kept apart from 1, a run that failed, and from 2, nothing sent: here the controller was
    // written but does not hold what was sent, and the script has to know that.
    EXPECT_EQ(write.exitCode, 3);
    EXPECT_TRUE(write.err.contains("Zapis niepotwierdzony")) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("Telefon nr. 1: wysłano „123456789”")) << write.err.toStdString();
  }
}

// The simulator writes the image it received to a file, which makes it possible to check the
// delivery itself and not only the program's success message.
TEST(Kr4ctlEndToEnd, FirmwareDeliversTheImageWhole) {
  for (const QStringList& delivery : kDeliveries) {
    SCOPED_TRACE(delivery.join(' ').toStdString());
    const QTemporaryDir folder;
    const QString received = folder.filePath(QStringLiteral("received.bin"));
    SimProcess sim(delivery + QStringList{QStringLiteral("--image-out"), received});
    ASSERT_TRUE(sim.Started());
    const Bytes image = FirmwareImageWithData(700);
    const QString imagePath = folder.filePath(QStringLiteral("small.kfw"));
    ASSERT_TRUE(WriteBytesToFile(imagePath, image));
    const Kr4ctlRun update = RunKr4ctl({"firmware", imagePath, "--port", sim.PortPath(), "--yes"});
    ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_TRUE(update.out.contains("Aktualizacja zakonczona")) << update.out.toStdString();
    // The reference is the padded data, not the .kfw file: what arrives is the image's data filled
    // up, so comparing it with the file's own bytes would fail.
    const Bytes expected = PaddedFirmwareData(image);
    const QByteArray whole(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(expected.size()));
    // kr4ctl may exit before the simulator has finished writing its file, hence up to five seconds
    // of patience. Waiting for the size alone lets a wrong byte show up in the comparison below
    // and not as a timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return FileBytes(received).size() == whole.size(); }, 5000));
    EXPECT_EQ(FileBytes(received), whole);
  }
}

// A controller that an update cut short waits in its bootloader and answers no login: the
// update reaches it without one (and without an access code), and a failure there says that
// it may wait so and how to run the update again.
TEST(Kr4ctlEndToEnd, FirmwareReachesAControllerWaitingInItsBootloaderWithoutALogin) {
  const QTemporaryDir folder;
  const QString received = folder.filePath(QStringLiteral("received.bin"));
  SimProcess sim({QStringLiteral("--pace"), QStringLiteral("--in-bootloader"), QStringLiteral("--image-out"), received});
  ASSERT_TRUE(sim.Started());
  const Bytes image = FirmwareImageWithData(300);
  const QString imagePath = folder.filePath(QStringLiteral("small.kfw"));
  ASSERT_TRUE(WriteBytesToFile(imagePath, image));

  // The ordinary update logs in first, and nothing answers that. It has to stop there and leave
  // the bootloader as it is, because the next run uses the same simulator.
  const Kr4ctlRun withLogin = RunKr4ctl({"firmware", imagePath, "--port", sim.PortPath(), "--yes"});
  EXPECT_NE(withLogin.exitCode, 0);
  EXPECT_TRUE(withLogin.err.contains("Brak odpowiedzi z KR-4")) << withLogin.err.toStdString();

  QProcess process;
  // Set up by hand because StartKr4ctl would add an access code. A KR4_CODE inherited from the
  // tests' own environment is removed as well; otherwise the run would not show that --bootloader
  // needs none.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("KR4_CODE"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KR4CTL_PATH), {"firmware", imagePath, "--port", sim.PortPath(), "--yes", "--bootloader"});
  const Kr4ctlRun update = FinishKr4ctl(process);
  ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
  EXPECT_TRUE(update.out.contains("Aktualizacja zakonczona")) << update.out.toStdString();
  EXPECT_FALSE(update.out.contains("Kopia zapasowa")) << "no configuration to back up";
  const Bytes expected = PaddedFirmwareData(image);
  const QByteArray whole(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(expected.size()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return FileBytes(received) == whole; }, 5000));

  // A controller that never answers makes the update itself fail, which the first simulator can't
  // show.
  SimProcess silent({QStringLiteral("--silent")});
  ASSERT_TRUE(silent.Started());
  const Kr4ctlRun failed = RunKr4ctl({"firmware", imagePath, "--port", silent.PortPath(), "--yes", "--bootloader"});
  EXPECT_EQ(failed.exitCode, 1);
  // The advice ends in a complete command line with the same image and port and with --bootloader,
  // since the ordinary update would wait for a login that a bootloader does not answer.
  EXPECT_TRUE(failed.err.contains("Brak odpowiedzi z KERT, aktualizacja nieudana\n"
                                  "KR-4 może czekać w programie ładującym: nie wyłączaj go z zasilania i "
                                  "uruchom aktualizację ponownie (logowanie nie jest potrzebne).\n"
                                  "Ponów: kr4ctl firmware " +
                                  imagePath + " --port " + silent.PortPath() + " --bootloader"))
      << failed.err.toStdString();
}

// Bad input ends the run before the port is written: exit 2, a message that says what is
// wrong, and not one byte reaches the controller.
TEST(Kr4ctlEndToEnd, BadInputExitsTwoWithAMessageAndSendsNothing) {
  // With --verbose the simulator logs each request it hears on a line with "<-". The last check of
  // the test looks for that mark, so without the option it would pass whatever was sent.
  SimProcess sim({QStringLiteral("--pace"), QStringLiteral("--verbose")});
  ASSERT_TRUE(sim.Started());
  const QTemporaryDir folder;
  const QString good = folder.filePath(QStringLiteral("good.kcf"));
  {
    // A file taken from another simulator, so that this one has heard nothing at all.
    SimProcess other;
    ASSERT_EQ(RunKr4ctl({"read", "--port", other.PortPath(), "--output", good}).exitCode, 0);
  }
  const QString junk = folder.filePath(QStringLiteral("junk.kcf"));
  ASSERT_TRUE(WriteBytesToFile(junk, AsciiBytes("not a configuration")));
  const QString port = sim.PortPath();
  const QString shortPin = folder.filePath(QStringLiteral("pin.txt"));
  // Three digits where four are needed. The same file serves as a PIN file and as a code file in
  // the cases below.
  ASSERT_TRUE(WriteBytesToFile(shortPin, AsciiBytes("753\n")));
  const QString longPinSites = folder.filePath(QStringLiteral("sites.csv"));
  // The header is row 1, so the five-digit PIN stands in row 2, the number its message has to
  // name.
  const QByteArray rows = "port,pin\n" + port.toUtf8() + ",97531\n";
  ASSERT_TRUE(WriteBytesToFile(longPinSites, Bytes(rows.begin(), rows.end())));
  // One bad command line and a part of the message it must give. The environment is empty by
  // default, so a case runs with the valid default code unless it brings its own variable.
  struct Case {
    const char* what;
    QStringList arguments;
    const char* message;
    QProcessEnvironment environment = {};
  };
  const Case cases[] = {
      {"unknown --set name", {"write", good, "--port", port, "--set", "tel9=1", "--yes"}, "nieznany parametr „tel9”"},
      {"value out of range", {"write", good, "--port", port, "--set", "limit-sms=100", "--yes"},
       "Nieprawidłowa wartość: Limit SMS"},
      {"255-byte text", {"write", good, "--port", port, "--set", "sms-battery-low=" + QString(255, 'a'), "--yes"},
       "Nieprawidłowa wartość: Rozład. „"},
      {"not a .kcf", {"write", junk, "--port", port, "--yes"}, "Zly format pliku"},
      {"no such port", {"status", "--port", folder.filePath("ttyNONE")}, "Port COM niedostępny"},
      {"code as an option", {"status", "--port", port, "--code", "5816"}, "liście procesów"},
      {"code as an argument", {"status", "--port", port, "5816"}, "liście procesów"},
      {"PIN as --set", {"write", good, "--port", port, "--set", "pin=97531", "--yes"}, "PIN-u karty SIM nie podaje się"},
      {"PIN as an option", {"write", good, "--port", port, "--pin=97531", "--yes"}, "PIN-u karty SIM nie podaje się"},
      {"PIN file of three digits", {"write", good, "--port", port, "--pin-file", shortPin, "--yes"},
       "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry (plik"},
      {"KR4_PIN of five digits", {"write", good, "--port", port, "--yes"},
       "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry (zmienna KR4_PIN)", Variable("KR4_PIN", "97531")},
      {"KR4_CODE of five digits", {"status", "--port", port}, "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry (zmienna KR4_CODE)",
       Variable("KR4_CODE", "97531")},
      {"code file of three digits", {"status", "--port", port, "--code-file", shortPin},
       "Nieprawidłowa wartość: Hasło dostępu (ukryty) – 4 cyfry (plik"},
      {"sites PIN of five digits", {"write", good, "--sites", longPinSites, "--yes"},
       "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry (wiersz 2 pliku sterowników)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Kr4ctlRun run = RunKr4ctl(c.arguments, c.environment);
    // Each case runs against the same simulator, but the proof that nothing was sent comes once,
    // after the loop. A case added here is covered by it, provided it uses `port`.
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    // 97531 is the wrong secret in each case that has a five-digit one, as PIN or as access code,
    // given as an option, a variable or a cell. One check therefore covers them all, and it also
    // holds for cases without it.
    EXPECT_FALSE(run.err.contains("97531")) << "the PIN shown in the message";
  }
  {
    // Held by another program: it cannot be opened, so nothing reached the controller.
    QSerialPort holder(port);
    // QSerialPort opens a port for exclusive use, so kr4ctl can't open it while `holder` lives.
    // The block around it closes the port again at its end.
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();
    const Kr4ctlRun run = RunKr4ctl({"status", "--port", port});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
  }
  QTest::qWait(300);  // anything on its way would have reached the simulator by now
  EXPECT_FALSE(sim.ErrorOutput().contains("<-")) << sim.ErrorOutput().toStdString();
}

// Three controllers from a sites file, each with its own telephone: one is pulled mid-write.
// Its port fails with the window's message; the other two finish and hold their own numbers.
TEST(Kr4ctlEndToEnd, ABatchGoesOnWhenOneControllerVanishesMidWrite) {
  // Held through pointers, so that a growing vector moves the pointers and leaves the running
  // simulators where they are.
  std::vector<std::unique_ptr<SimProcess>> sims;
  for (int i = 0; i < 3; ++i) {
    sims.push_back(std::make_unique<SimProcess>(QStringList{QStringLiteral("--pace")}));
    ASSERT_TRUE(sims.back()->Started());
  }
  const QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("kr4.kcf"));
  ASSERT_EQ(RunKr4ctl({"read", "--port", sims[0]->PortPath(), "--output", file}).exitCode, 0);
  const QString sites = folder.filePath(QStringLiteral("sites.csv"));
  QByteArray rows = "port;tel1;sms-centre\n";
  for (int i = 0; i < 3; ++i) {
    // Gives 600000000, 600000001 and 600000002, one number per controller, with the last cell left
    // empty. Distinct numbers are what lets the reads at the end tell a row written to the wrong
    // port from a right one.
    rows += sims[static_cast<std::size_t>(i)]->PortPath().toUtf8() + ";60000000" + QByteArray::number(i) + ";\n";
  }
  ASSERT_TRUE(WriteBytesToFile(sites, Bytes(rows.begin(), rows.end())));

  QProcess process;
  StartKr4ctl(process, {"write", file, "--sites", sites, "--json", "--yes"});
  // The pause has to end while sims[1] is still being written. A change to the pacing or to the
  // number of parameters may call for another value: too late a kill would find the write already
  // finished.
  QTest::qWait(1500);  // within the 20 writes
  sims[1]->Kill();
  const Kr4ctlRun batch = FinishKr4ctl(process);
  // One failed controller makes the whole batch exit 1, even though the other two succeeded; the
  // JSON objects tell which was which.
  EXPECT_EQ(batch.exitCode, 1) << batch.err.toStdString();
  const QStringList objects = batch.out.trimmed().split('\n');
  ASSERT_EQ(objects.size(), 3) << batch.out.toStdString();
  for (int i = 0; i < 3; ++i) {
    const QJsonObject report = JsonOf(objects[i]);
    // The reports must come in the order of the rows in the sites file, so object i belongs to
    // simulator i.
    EXPECT_EQ(report.value("port").toString(), sims[static_cast<std::size_t>(i)]->PortPath());
    if (i == 1) {
      EXPECT_EQ(report.value("exitCode").toInt(), 1);
      EXPECT_TRUE(report.value("failure").toString().contains("Utracono połączenie z KR-4"))
          << report.value("failure").toString().toStdString();
      // The killed simulator can't be read back, so the checks below are for the two that
      // survived.
      continue;
    }
    EXPECT_EQ(report.value("exitCode").toInt(), 0) << report.value("failure").toString().toStdString();
    const QString readBack = folder.filePath(QStringLiteral("read-%1.kcf").arg(i));
    ASSERT_EQ(RunKr4ctl({"read", "--port", sims[static_cast<std::size_t>(i)]->PortPath(), "--output", readBack}).exitCode, 0);
    // Searches the raw file for the row's own number, which is enough because the file keeps
    // telephone digits as plain text.
    EXPECT_TRUE(FileBytes(readBack).contains("60000000" + QByteArray::number(i)));
  }
}


// The command lines of a process and its children, as every user of the machine sees them.
QStringList CommandLinesOfProcessAndChildren(qint64 parent) {
  QStringList lines;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool numeric = false;
    const qint64 pid = entry.toLongLong(&numeric);
    // /proc also holds directories that are no processes, such as "sys"; a name that is not a
    // number is skipped.
    if (!numeric) {
      continue;
    }
    // "pid (name) state ppid ...": the name may hold spaces, so the fields count after ")".
    const QByteArray stat = FileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // lastIndexOf copes with a ")" inside the name, and + 2 steps over it and the space. From "42
    // (a b) S 7 ..." remains "S 7 ...", so field 0 is the state and field 1 the parent, 7.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // A process can end between the listing and this read. Its stat then reads as empty and splits
    // into a single field, which the size check catches before field 1 is touched.
    if (pid == parent || (fields.size() > 1 && fields[1].toLongLong() == parent)) {
      // The kernel separates the arguments with NUL bytes; turning them into spaces gives one line
      // that can be searched and printed.
      lines << QString::fromUtf8(FileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).replace('\0', ' '));
    }
  }
  return lines;
}

// What the controller holds now, found by a fresh kr4ctl read that leaves its file at `path`. It
// logs in with the default code and needs the port free. A failed read and a file that does not
// decode both give nullopt.
std::optional<ConfigurationRecord> HeldConfiguration(const SimProcess& sim, const QString& path) {
  if (RunKr4ctl({"read", "--port", sim.PortPath(), "--output", path}).exitCode != 0) {
    return std::nullopt;
  }
  const QByteArray bytes = FileBytes(path);
  return DecodeConfigurationFile(Bytes(bytes.begin(), bytes.end()));
}

// A batch's PINs: a row's own, or the one given for all (--pin-file, which the children do not
// repeat); no kr4ctl process of the batch shows a PIN or the code among its arguments.
TEST(Kr4ctlEndToEnd, ABatchSetsEachRowsPinWithNoSecretInAnyProcessArguments) {
  std::vector<std::unique_ptr<SimProcess>> sims;
  for (int i = 0; i < 2; ++i) {
    sims.push_back(std::make_unique<SimProcess>(QStringList{QStringLiteral("--pace")}));
    ASSERT_TRUE(sims.back()->Started());
  }
  const QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("kr4.kcf"));
  ASSERT_EQ(RunKr4ctl({"read", "--port", sims[0]->PortPath(), "--output", file}).exitCode, 0);
  const QString sites = folder.filePath(QStringLiteral("sites.csv"));
  // The first row brings its own PIN, 8642; in the second the cell between the commas is empty, so
  // the PIN given for the whole batch, 7531, has to fill it.
  const QByteArray rows = "port,pin,tel1\n" + sims[0]->PortPath().toUtf8() + ",8642,600100200\n" +
                          sims[1]->PortPath().toUtf8() + ",,600100201\n";
  ASSERT_TRUE(WriteBytesToFile(sites, Bytes(rows.begin(), rows.end())));

  const QString pinFile = folder.filePath(QStringLiteral("pin.txt"));
  ASSERT_TRUE(WriteBytesToFile(pinFile, AsciiBytes("7531\n")));
  QProcess batch;
  StartKr4ctl(batch, {"write", file, "--sites", sites, "--pin-file", pinFile, "--yes", "--json"});
  // The process id is needed below to find the children, and it is known only once the program has
  // started.
  ASSERT_TRUE(batch.waitForStarted());
  QStringList seen;
  // The condition doubles as the sampling: qWaitFor calls it over and over until the batch has
  // ended, and each call adds the command lines not seen before. Events are handled in between,
  // which is how the state comes to change to NotRunning.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (const QString& line : CommandLinesOfProcessAndChildren(batch.processId())) {
          if (!seen.contains(line)) {
            seen << line;
          }
        }
        return batch.state() == QProcess::NotRunning;
      },
      120000));
  const Kr4ctlRun run = FinishKr4ctl(batch);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  // Without this the search for secrets could pass over an empty list. Three lines mean that the
  // batch and both of its children were caught while running.
  EXPECT_GE(seen.size(), 3) << "the batch and its two children: " << seen.join('\n').toStdString();
  for (const QString& line : seen) {
    for (const char* secret : {"8642", "7531", settings::kDefaultAccessCode}) {
      EXPECT_FALSE(line.contains(QString::fromLatin1(secret))) << line.toStdString();
    }
  }
  const char* const pins[] = {"8642", "7531"};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::optional<ConfigurationRecord> held =
        HeldConfiguration(*sims[i], folder.filePath(QStringLiteral("read-%1.kcf").arg(i)));
    ASSERT_TRUE(held);
    // The row's own PIN must win over the one from --pin-file, and the empty cell must get the
    // latter: 8642 for the first simulator and 7531 for the second.
    EXPECT_EQ(held->simPin, AsciiBytes(pins[i]));
    EXPECT_EQ(held->telephones[0], AsciiBytes(i == 0 ? "600100200" : "600100201"));
  }
  // One controller, its PIN in the environment.
  ASSERT_EQ(RunKr4ctl({"write", file, "--port", sims[1]->PortPath(), "--yes"}, Variable("KR4_PIN", "9753")).exitCode, 0);
  const std::optional<ConfigurationRecord> held = HeldConfiguration(*sims[1], folder.filePath(QStringLiteral("env.kcf")));
  ASSERT_TRUE(held);
  EXPECT_EQ(held->simPin, AsciiBytes("9753"));
}

// A script reads 2 as "nothing reached any controller": a run where one was reached is not 2.
TEST(Kr4ctlEndToEnd, ARunThatReachedAControllerDoesNotExitTwo) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  const QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("kr4.kcf"));
  ASSERT_EQ(RunKr4ctl({"read", "--port", sim.PortPath(), "--output", file}).exitCode, 0);
  const QString missing = folder.filePath(QStringLiteral("ttyNONE"));

  // With two ports one output name would not do: {port} is replaced by the last part of the port's
  // path, so a port /dev/pts/7 would give 7.kcf. The file of the port that answered must exist
  // although the other one failed.
  const Kr4ctlRun read = RunKr4ctl(
      {"read", "--port", sim.PortPath(), "--port", missing, "--output", folder.filePath(QStringLiteral("{port}.kcf"))});
  EXPECT_EQ(read.exitCode, 1) << read.err.toStdString();
  EXPECT_TRUE(QFile::exists(folder.filePath(QFileInfo(sim.PortPath()).fileName() + ".kcf")));

  // One good row and two bad ones: two ports that are not there. (A value out of range in a
  // cell refuses the whole file before any controller is reached: ValueLimitsEndToEnd.)
  const QString sites = folder.filePath(QStringLiteral("sites.csv"));
  // The third port is the missing path with a "2" appended, so the rows name three different
  // ports. Each value in the cells is valid, which leaves the absent ports as the reason for the
  // failures.
  const QByteArray rows = "port;tel1;limit-sms\n" + sim.PortPath().toUtf8() + ";600300400;\n" + missing.toUtf8() +
                          ";600300401;\n" + missing.toUtf8() + "2;600300402;10\n";
  ASSERT_TRUE(WriteBytesToFile(sites, Bytes(rows.begin(), rows.end())));
  const Kr4ctlRun write = RunKr4ctl({"write", file, "--sites", sites, "--yes"});
  EXPECT_EQ(write.exitCode, 1) << write.err.toStdString();
  const std::optional<ConfigurationRecord> held = HeldConfiguration(sim, folder.filePath(QStringLiteral("after.kcf")));
  ASSERT_TRUE(held);
  // The good row was written in full although the two after it failed.
  EXPECT_EQ(held->telephones[0], AsciiBytes("600300400"));

  // A dry run needs no --yes and no terminal, since it sends no change. Its summary must call it a
  // trial and must not say that the write was carried out.
  const Kr4ctlRun dryRun = RunKr4ctl({"write", file, "--port", sim.PortPath(), "--dry-run"});
  EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
  EXPECT_TRUE(dryRun.err.contains(sim.PortPath() + ": write – próba")) << dryRun.err.toStdString();
  EXPECT_FALSE(dryRun.err.contains("wykonano")) << dryRun.err.toStdString();
}

// The commands that change the controller, each as a script without a terminal would run it
// with its output in a log: refused before the port is written, unless --yes.
TEST(Kr4ctlEndToEnd, WithoutATerminalNothingThatChangesTheControllerRunsUnasked) {
  SimProcess sim({QStringLiteral("--verbose")});
  ASSERT_TRUE(sim.Started());
  const QTemporaryDir folder;
  const QString good = folder.filePath(QStringLiteral("good.kcf"));
  {
    SimProcess other;
    ASSERT_EQ(RunKr4ctl({"read", "--port", other.PortPath(), "--output", good}).exitCode, 0);
  }
  const QString image = folder.filePath(QStringLiteral("small.kfw"));
  ASSERT_TRUE(WriteBytesToFile(image, FirmwareImageWithData(700)));
  const QString newCode = folder.filePath(QStringLiteral("new-code.txt"));
  ASSERT_TRUE(WriteBytesToFile(newCode, AsciiBytes("1234\n")));
  const QString port = sim.PortPath();
  // Each command has whatever else it needs, a file, an image or a new code, so that the missing
  // consent is the one thing left to refuse it for.
  const QStringList commands[] = {
      {"write", good, "--port", port},
      {"erase", "--port", port},
      {"firmware", image, "--port", port},
      {"password", "--port", port, "--new-code-file", newCode},
      {"restart", "--port", port},
      {"reset-counters", "--port", port},
  };
  for (const QStringList& command : commands) {
    SCOPED_TRACE(command.first().toStdString());
    // StartKr4ctl puts the program in a session without a terminal, so there is nobody to ask. The
    // program has to notice this and stop instead of waiting for an answer.
    const Kr4ctlRun run = RunKr4ctl(command);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("nie ma terminala, na którym można zapytać o zgodę: nic nie wysłano"))
        << run.err.toStdString();
  }
  QTest::qWait(300);  // anything on its way would have reached the simulator by now
  EXPECT_FALSE(sim.ErrorOutput().contains("<-")) << sim.ErrorOutput().toStdString();
  // The same command as the last in the list, now with --yes, goes through. This shows that the
  // refusals came from the missing consent and not from the port or the code.
  const Kr4ctlRun withYes = RunKr4ctl({"reset-counters", "--port", port, "--yes"});
  EXPECT_EQ(withYes.exitCode, 0) << withYes.err.toStdString();
}

// The script that changed the code learns, as the window's operator does, that only the new
// code logs in from now on; the code itself appears nowhere in what kr4ctl prints.
TEST(Kr4ctlEndToEnd, APasswordChangeSaysTheNewCodeIsInEffectWithoutShowingIt) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  const QTemporaryDir folder;
  const QString newCode = folder.filePath(QStringLiteral("new-code.txt"));
  ASSERT_TRUE(WriteBytesToFile(newCode, AsciiBytes("4682\n")));
  // The login still uses the old code from the environment; the new one travels in a file, so it
  // does not show among the arguments.
  const Kr4ctlRun run = RunKr4ctl({"password", "--port", sim.PortPath(), "--new-code-file", newCode, "--yes"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("Od teraz KR-4 przyjmuje tylko nowe hasło")) << run.out.toStdString();
  // Both streams are searched together, since the code must not appear in the result or in a
  // message.
  EXPECT_FALSE((run.out + run.err).contains("4682")) << run.err.toStdString();
  // The variable replaces the default code that StartKr4ctl would pass, so this login succeeds
  // only if the controller really took the new one.
  const Kr4ctlRun withNewCode =
      RunKr4ctl({"status", "--port", sim.PortPath()}, Variable("KR4_CODE", QStringLiteral("4682")));
  EXPECT_EQ(withNewCode.exitCode, 0) << withNewCode.err.toStdString();
}

// A pseudo-terminal that a started program takes as its controlling terminal, while its
// standard input, output and error stay pipes.
class ControllingTerminal {
 public:
  ControllingTerminal() {
    // O_NOCTTY keeps the test program from taking the terminal as its own, and O_CLOEXEC keeps the
    // master side out of the programs it starts.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The other side can't be opened until it has been granted and unlocked. If any of the steps
    // fails, slave_ stays empty and Ready() returns false.
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
      slave_ = ptsname(master_);
      // Reads on the master must not block: WaitFor drains it until nothing is left, and a
      // blocking read would hang there until the program wrote again.
      fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
  }
  ~ControllingTerminal() {
    if (master_ >= 0) {
      close(master_);
    }
  }
  // The object owns the descriptor in master_; a copy would close it a second time.
  ControllingTerminal(const ControllingTerminal&) = delete;
  ControllingTerminal& operator=(const ControllingTerminal&) = delete;

  // To be checked before StartOn, which would otherwise try to open a terminal with an empty name
  // in the child.
  bool Ready() const { return !slave_.empty(); }
  // In the child: a session of its own, whose first terminal opened becomes its controlling one.
  void StartOn(QProcess& process, const QStringList& arguments) {
    // Copied so that the lambda holds its own string and does not depend on this object. After the
    // fork it then needs nothing but setsid and open, both allowed there.
    const std::string slave = slave_;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KR4_CODE"), QString::fromLatin1(settings::kDefaultAccessCode));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([slave] {
      // Has to come before the open: a terminal becomes the controlling one only for a session
      // leader that has none yet.
      setsid();
      open(slave.c_str(), O_RDWR);  // left open: the terminal stays the child's
    });
    process.start(QStringLiteral(KR4CTL_PATH), arguments);
  }
  // Everything the program wrote on the terminal so far, once `text` is among it (or after
  // half a minute without it).
  QString WaitFor(const QString& text) {
    // The outcome of the wait is dropped on purpose: after a timeout the caller gets whatever was
    // shown, and its own check fails on that text. Output is never cleared, so text already shown
    // satisfies a later call at once; a new question needs a new object.
    static_cast<void>(QTest::qWaitFor(
        [&] {
          char buffer[512];
          // Takes up to 512 bytes at a time until a read finds nothing more, which on a
          // non-blocking descriptor gives -1 and ends the loop.
          for (ssize_t got = read(master_, buffer, sizeof buffer); got > 0; got = read(master_, buffer, sizeof buffer)) {
            shown_ += QByteArray(buffer, static_cast<qsizetype>(got));
          }
          // The bytes are collected first and decoded as a whole. A Polish letter takes two bytes
          // in UTF-8, and one split between two reads would be lost if each piece were decoded by
          // itself.
          return QString::fromUtf8(shown_).contains(text);
        },
        30000));
    return QString::fromUtf8(shown_);
  }
  // The line must bring its own "\n": a terminal in its usual mode hands input to the program only
  // when a line is complete. A failed ASSERT here leaves this method, not the test that called it.
  void Type(const char* line) { ASSERT_GT(write(master_, line, std::strlen(line)), 0); }

 private:
  // -1 while no terminal is open; the destructor closes it only if it is not.
  int master_ = -1;
  // Path of the side the child opens, and at the same time the mark that the setup succeeded.
  std::string slave_;
  // All that the program has written on the terminal so far, as raw bytes.
  QByteArray shown_;
};

// The question goes to the controlling terminal even when stdin and stderr are pipes; "n"
// exits with the declined code and changes nothing, "t" goes on.
TEST(Kr4ctlEndToEnd, TheOperatorIsAskedOnTheControllingTerminalWhateverStdinAndStderrAre) {
  SimProcess sim({QStringLiteral("--verbose"), QStringLiteral("--history"), QStringLiteral("20")});
  ASSERT_TRUE(sim.Started());
  const QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("kr4.kcf"));
  {
    SimProcess other;
    ASSERT_EQ(RunKr4ctl({"read", "--port", other.PortPath(), "--output", file}).exitCode, 0);
  }
  {
    ControllingTerminal terminal;
    ASSERT_TRUE(terminal.Ready());
    QProcess erase;
    terminal.StartOn(erase, {"erase", "--port", sim.PortPath()});
    // Waiting for "[t/N]", the end of the prompt, makes sure that the question before it has
    // arrived in full and that the program is ready for the answer.
    EXPECT_TRUE(terminal.WaitFor("[t/N]").contains("Skasować historię w KR-4?"));
    terminal.Type("n\n");
    const Kr4ctlRun declined = FinishKr4ctl(erase);
    EXPECT_EQ(declined.exitCode, 4) << declined.err.toStdString();
    EXPECT_TRUE(declined.err.contains("Przerwano na życzenie operatora: nic nie wysłano do KR-4.")) << declined.err.toStdString();
    // Holds only because this is the first use of `sim`: the configuration file was taken from
    // another simulator, so any request in the log would come from the declined erase.
    EXPECT_FALSE(sim.ErrorOutput().contains("<-")) << "the erase asks before it opens the port";
    EXPECT_TRUE(declined.err.contains(sim.PortPath() + ": erase – odmowa – nic nie zmieniono (kod 4)"))
        << declined.err.toStdString();
    EXPECT_FALSE(declined.err.contains("błąd")) << "a declined question is no error";
  }
  {
    // A fresh terminal, because the old one's collected output already contains "[t/N]" and
    // WaitFor would return before this question was asked.
    ControllingTerminal terminal;
    QProcess write;
    terminal.StartOn(write, {"write", file, "--port", sim.PortPath(), "--set", "tel1=600500400"});
    EXPECT_TRUE(terminal.WaitFor("[t/N]").contains("Zapisać konfigurację do KR-4?"));
    terminal.Type("n\n");
    const Kr4ctlRun declined = FinishKr4ctl(write);
    EXPECT_EQ(declined.exitCode, 4) << declined.err.toStdString();
    // The operator must see what would change before deciding. Listing it takes the controller's
    // present values, so this part makes no claim that the port stayed untouched, as the erase
    // did.
    EXPECT_TRUE(declined.out.contains("Telefon nr. 1")) << "the differences come before the question";
    EXPECT_TRUE(declined.err.contains(sim.PortPath() + ": write – odmowa – nic nie zmieniono (kod 4)"))
        << declined.err.toStdString();
  }
  const std::optional<ConfigurationRecord> held = HeldConfiguration(sim, folder.filePath(QStringLiteral("after.kcf")));
  ASSERT_TRUE(held);
  EXPECT_NE(held->telephones[0], AsciiBytes("600500400"));
  // The log still has the 20 entries the simulator started with. The download comes after both
  // refusals and so covers the write too.
  EXPECT_EQ(JsonOf(RunKr4ctl({"history", "--port", sim.PortPath(), "--output", folder.filePath("h.csv"), "--json"}).out)
                .value("entries")
                .toInt(),
            20)
      << "the declined erase erased";
  {
    ControllingTerminal terminal;
    QProcess reset;
    terminal.StartOn(reset, {"reset-counters", "--port", sim.PortPath()});
    EXPECT_TRUE(terminal.WaitFor("[t/N]").contains("Wyzerować dzisiejsze liczniki"));
    terminal.Type("t\n");
    const Kr4ctlRun done = FinishKr4ctl(reset);
    EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
    EXPECT_TRUE(done.out.contains("Wyzerowano dzisiejsze liczniki SMS i połączeń")) << done.out.toStdString();
  }
}

// The log an erase destroys is downloaded whole and kept beside the backups first; a download
// that lost an entry erases nothing.
TEST(Kr4ctlEndToEnd, EraseKeepsTheWholeLogBesideTheBackupsBeforeItErases) {
  const QTemporaryDir folder;
  {
    SimProcess sim({QStringLiteral("--history"), QStringLiteral("120")});
    ASSERT_TRUE(sim.Started());
    // Taken before the erase as the reference: the file kept by the erase must have the same bytes
    // as an ordinary CSV download.
    const QString before = folder.filePath(QStringLiteral("before.csv"));
    ASSERT_EQ(RunKr4ctl({"history", "--port", sim.PortPath(), "--output", before}).exitCode, 0);
    const Kr4ctlRun erase = RunKr4ctl({"erase", "--port", sim.PortPath(), "--yes"});
    ASSERT_EQ(erase.exitCode, 0) << erase.err.toStdString();
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("Historia \\(120 zdarzeń\\) zapisana w pliku (.+)\\n")).match(erase.out);
    ASSERT_TRUE(said.hasMatch()) << erase.out.toStdString();
    const QFileInfo kept(said.captured(1));
    // The tests ask for the folder in their own process and kr4ctl in another; both have the same
    // environment to go by, so the paths must agree.
    EXPECT_EQ(kept.absolutePath(), QFileInfo(BackupFolder()).absoluteFilePath());
    // The name is built from the date, the time, "historia" and the last part of the port's path.
    // That part is escaped, since a character such as "." in it would otherwise act as a pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_historia_%1\\.csv$")
                                       .arg(QRegularExpression::escape(QFileInfo(sim.PortPath()).fileName())))
                    .match(kept.fileName())
                    .hasMatch())
        << kept.fileName().toStdString();
    EXPECT_EQ(FileBytes(kept.filePath()), FileBytes(before));
    // The order of the two messages stands for the order of the steps. If the second is absent its
    // index is -1 and the comparison fails, as it should.
    EXPECT_LT(erase.out.indexOf("zapisana w pliku"), erase.out.indexOf("Historia temperatury skasowana"));
    EXPECT_EQ(JsonOf(RunKr4ctl({"history", "--port", sim.PortPath(), "--output", folder.filePath("after.csv"), "--json"}).out)
                  .value("entries")
                  .toInt(),
              0);
  }
  SimProcess lossy({QStringLiteral("--history"), QStringLiteral("20"), QStringLiteral("--drop-reply"), QStringLiteral("3")});
  ASSERT_TRUE(lossy.Started());
  const Kr4ctlRun erase = RunKr4ctl({"erase", "--port", lossy.PortPath(), "--yes"});
  EXPECT_EQ(erase.exitCode, 1);
  // The download made for the copy lost one entry of 20, and that must stop the erase before
  // anything is destroyed.
  EXPECT_TRUE(erase.err.contains("odebrano 19 z 20 zdarzeń. Nic nie skasowano w KR-4.")) << erase.err.toStdString();
  // This second download comes whole, with no entry dropped this time, so 20 shows that the log is
  // still complete in the controller.
  EXPECT_EQ(JsonOf(RunKr4ctl({"history", "--port", lossy.PortPath(), "--output", folder.filePath("lossy.csv"), "--json"}).out)
                .value("entries")
                .toInt(),
            20);
}


// The requests the simulator heard, each as its first bytes ("4D 50" a status request).
QStringList HeardRequests(SimProcess& sim) {
  QStringList heard;
  for (const QString& line : sim.ErrorOutput().split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("<- "))) {
      // Skips the three characters "<- " and keeps five: two bytes of two hexadecimal digits with
      // the space between, so "<- 4D 50 ..." gives "4D 50". Lines about anything else are left
      // out.
      heard << line.mid(3, 5);
    }
  }
  return heard;
}

// Recognises a reply by its start: an eight-character time, then the supply voltage with a sign
// and a decimal comma, as in "12:34:56 Zasilanie 230V +3,8V; akumulator ". The watch tests count
// replies with it, so a change to the printed form has to be made here as well.
const QRegularExpression kWatchedReply(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d Zasilanie 230V \\+\\d+,\\dV; akumulator "));

// A watch polls as the window does, prints each reply, ends after its seconds logged out and
// keeps the replies in its file.
TEST(Kr4ctlEndToEnd, WatchPrintsEachReplyAndEndsAfterItsSecondsLoggedOut) {
  SimProcess sim({QStringLiteral("--verbose")});
  ASSERT_TRUE(sim.Started());
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("wizyta.csv"));
  const Kr4ctlRun run = RunKr4ctl({"watch", "--port", sim.PortPath(), "--seconds", "5", "--output", file});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList replies = lines.filter(kWatchedReply);
  // Three replies in five seconds. The number follows from the polling rhythm, and a change to
  // that rhythm alters the counts in this and the other watch tests.
  EXPECT_EQ(replies.size(), 3) << run.out.toStdString();
  // Nothing else may be printed: a line is a reply, a change or the closing note about the saved
  // file.
  for (const QString& line : lines) {
    EXPECT_TRUE(kWatchedReply.match(line).hasMatch() || line.contains(QStringLiteral(" Zmiana: ")) ||
                line.startsWith(QStringLiteral("Zapisano stan (3 odczyty) w pliku ")))
        << line.toStdString();
  }
  const QStringList expected{"4D 01", "4D 50", "4D 50", "4D 50", "4D 02"};  // login, the polls, logout
  // The list must match exactly, so an extra poll or a missing logout fails. The wait is there
  // because the simulator's log can arrive a little after kr4ctl has exited.
  EXPECT_TRUE(QTest::qWaitFor([&] { return HeardRequests(sim) == expected; }, 5000)) << sim.ErrorOutput().toStdString();
  const QStringList rows = QString::fromUtf8(FileBytes(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 4) << "the header and a row per reply";
  // The file starts with the UTF-8 byte order mark. The literal is split after it because "C" is a
  // hexadecimal digit too: written in one piece, \xBF would swallow the "C" of "Czas".
  EXPECT_TRUE(FileBytes(file).startsWith("\xEF\xBB\xBF" "Czas,Czas łącza [s],Zasilanie 230V [V]"));
  EXPECT_TRUE(run.err.contains(QStringLiteral(": watch – wykonano"))) << run.err.toStdString();
}

// With --json every line is a JSON object: the replies and changes as they come, the report last.
TEST(Kr4ctlEndToEnd, WatchJsonLinesEachParse) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  const Kr4ctlRun run = RunKr4ctl({"watch", "--port", sim.PortPath(), "--seconds", "8", "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 5);
  int replies = 0;
  int changes = 0;
  for (const QString& line : lines) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    ASSERT_TRUE(document.isObject()) << line.toStdString();
    const QJsonObject object = document.object();
    // Lines are told apart by "type". The closing report counts as neither kind here and is looked
    // at after the loop.
    if (object.value("type") == QStringLiteral("status")) {
      ++replies;
      EXPECT_TRUE(object.value("supply").isDouble()) << line.toStdString();
      // The signal may be null, when there is no reading, but it must be present: a missing key is
      // undefined in Qt, which is neither a number nor null.
      EXPECT_TRUE(object.value("signal").isDouble() || object.value("signal").isNull()) << line.toStdString();
      EXPECT_TRUE(QDateTime::fromString(object.value("time").toString(), Qt::ISODate).isValid());
    } else if (object.value("type") == QStringLiteral("change")) {
      ++changes;
      EXPECT_FALSE(object.value("text").toString().isEmpty());
      EXPECT_FALSE(object.value("kind").toString().isEmpty());
    }
  }
  EXPECT_EQ(replies, 5);
  EXPECT_GT(changes, 0) << "the simulator's modem works through its stages";
  const QJsonObject report = QJsonDocument::fromJson(lines.last().toUtf8()).object();
  EXPECT_EQ(report.value("command"), QStringLiteral("watch"));
  // The report's totals must agree with the lines counted above, so no reply or change was printed
  // without being counted, or the other way round.
  EXPECT_EQ(report.value("replies").toInt(), replies);
  EXPECT_EQ(report.value("changes").toInt(), changes);
}

// Ctrl-C is a watch's ordinary end: logged out, the file written, exit 0. A lost port ends it
// with the lost-port message and exit 1, the replies before it kept.
TEST(Kr4ctlEndToEnd, WatchEndsOnCtrlCLoggedOutAndOnALostPortWithItsMessage) {
  QTemporaryDir folder;
  {
    SimProcess sim({QStringLiteral("--verbose")});
    ASSERT_TRUE(sim.Started());
    const QString file = folder.filePath(QStringLiteral("ctrl-c.csv"));
    QProcess watch;
    // Started without --seconds, so the signal is what ends this watch.
    StartKr4ctl(watch, {"watch", "--port", sim.PortPath(), "--output", file});
    // Two status requests heard mean that the login is over and the watch is running; a signal
    // sent earlier would test something else.
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardRequests(sim).count(QStringLiteral("4D 50")) >= 2; }, 30000));
    ::kill(static_cast<pid_t>(watch.processId()), SIGINT);
    const Kr4ctlRun run = FinishKr4ctl(watch);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // last() needs a list that is not empty, which the two requests waited for above ensure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HeardRequests(sim).last() == QStringLiteral("4D 02"); }, 5000))
        << "logged out: " << sim.ErrorOutput().toStdString();
    // Two line ends are the header and at least one reply. The exact number depends on when the
    // signal arrived.
    EXPECT_GE(QString::fromUtf8(FileBytes(file)).count(QStringLiteral("\r\n")), 2);
  }
  {
    SimProcess sim({QStringLiteral("--verbose")});
    ASSERT_TRUE(sim.Started());
    const QString file = folder.filePath(QStringLiteral("lost.csv"));
    QProcess watch;
    StartKr4ctl(watch, {"watch", "--port", sim.PortPath(), "--output", file});
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeardRequests(sim).count(QStringLiteral("4D 50")) >= 2; }, 30000));
    // The simulator logs a request when it hears it, before kr4ctl has the answer. Killed at that
    // moment, it could take the second reply with it, and the check for two replies below would
    // fail.
    QTest::qWait(300);  // the second reply is out
    sim.Kill();
    const Kr4ctlRun run = FinishKr4ctl(watch);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Utracono połączenie z KR-4"))) << run.err.toStdString();
    const int replies = static_cast<int>(run.out.split(QLatin1Char('\n')).filter(kWatchedReply).size());
    EXPECT_GE(replies, 2) << run.out.toStdString();
    // Each reply that was printed must also be in the file, below the header: two replies make
    // three line ends.
    EXPECT_EQ(QString::fromUtf8(FileBytes(file)).count(QStringLiteral("\r\n")), 1 + replies);
  }
}

// Against a controller whose status changes on a script, each change is named once, after the
// reply that first showed it, and nothing else: every field is held still between the lines.
TEST(Kr4ctlEndToEnd, WatchNamesEachScriptedChangeOnceAtTheReplyThatShowedIt) {
  QTemporaryDir folder;
  const QString script = folder.filePath(QStringLiteral("status.txt"));
  {
    // The block closes the file, and so writes out what QFile still buffers, before the simulator
    // is started with its path.
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1 supply=265 battery=220 temperature=307 state=3 events=0 stage=19 signal=15 sms=0 calls=0\n"
               "2 supply=205 supply-missing=1 sms=+1\n"
               "3 supply=265 supply-missing=0 temperature=340 state=2 stage=11\n"
               "4 stage=19 signal=99\n");
  }
  SimProcess sim({QStringLiteral("--status-script"), script});
  ASSERT_TRUE(sim.Started());
  // Eight seconds give five replies, one more than the script has lines. The fifth repeats the
  // state of the fourth, so it must not announce anything.
  const Kr4ctlRun run = RunKr4ctl({"watch", "--port", sim.PortPath(), "--seconds", "8"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  int replies = 0;
  std::vector<std::pair<int, QString>> changes;
  for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (kWatchedReply.match(line).hasMatch()) {
      // Counted before the changes that follow it, so that a change is filed under the reply
      // printed just above it.
      ++replies;
    } else if (const qsizetype at = line.indexOf(QStringLiteral(" Zmiana: ")); at == 8) {
      // The time takes 8 characters, so " Zmiana: " must start at index 8, and it is 9 characters
      // long; the text of the change starts at 17.
      changes.emplace_back(replies, line.mid(at + 9));
    } else {
      ADD_FAILURE() << line.toStdString();
    }
  }
  EXPECT_EQ(replies, 5);
  // Pairs of reply number and text, in the order printed. Comparing whole lists means that a
  // change named twice, at the wrong reply or in another order fails just like a missing one.
  const std::vector<std::pair<int, QString>> expected{
      {2, "Brak 230V (+3,8V)"},
      {2, "Wysłano SMS: 1"},
      {3, "Powrót 230V (+4,9V)"},
      {3, "Alarm!, Wysoka temperatura (+33,0 °C)"},
      {3, "Modem: Logowanie do sieci GSM"},
      {4, "Modem: Połączony z siecią GSM"},
      {4, "Sygnał GSM: brak odczytu"},
  };
  EXPECT_EQ(changes, expected) << run.out.toStdString();
}

}  // namespace
}  // namespace kr4::testing
