/*
 * Runs sessions in the main window against the simulated controller and compares the traffic log,
 * the saved log, the diagnostic report and the status line with what went over the line. The
 * window tests log in, and where frames are examined they also write parameters before opening the
 * log. The scripted services answer file dialogs from a queue, so each path must be queued before
 * the click that opens its dialog. Expected sent rows come from the port's own list of written
 * frames, masked here separately from the code under test. The recorder tests need no window: they
 * feed frames straight into the model and check which rows remain at its limit.
 */
#include "traffic/traffic_log.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QSysInfo>
#include <QTableView>
#include <QTemporaryDir>

#include "configuration_window.h"
#include "link/frames.h"
#include "link/link.h"
#include "main_window_fixture.h"
#include "ui/traffic/traffic_log_window.h"
#include "ui/traffic/traffic_recorder.h"
#include "version.h"

namespace kr4::testing {
namespace {

// The default access code 5816 and the PIN 2468 that FillEveryParameter types, as bytes.
const QString kAccessCodeHex = QStringLiteral("35 38 31 36");
const QString kPinHex = QStringLiteral("32 34 36 38");

// Two upper-case digits per byte with one space between, such as "4D 01 04". MaskedHex splits on
// that space, so the separator has to stay the same.
QString Hex(const Bytes& frame) {
  return QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()))
      .toHex(' ')
      .toUpper();
}

// The frame's start, code and length, then "**" for every byte after them.
QString MaskedHex(const Bytes& frame) {
  QStringList bytes = Hex(frame).split(' ');
  // Index 3 is the first byte after the start, code and length. A login with a four-character code
  // has eight bytes, so 3 to 7 become "**": the code and the one byte that follows it. A frame of
  // three bytes or fewer is left as it is.
  for (qsizetype i = 3; i < bytes.size(); ++i) {
    bytes[i] = QStringLiteral("**");
  }
  return bytes.join(' ');
}

class TrafficLogTest : public MainWindowTest {
 protected:
  TrafficLogWindow* OpenLog() {
    Find<QAction>("DziennikTransmisji1")->trigger();
    auto* log = window->findChild<TrafficLogWindow*>();
    // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function returning void.
    // Callers therefore check the pointer themselves before using it.
    EXPECT_NE(log, nullptr);
    return log;
  }

  // Every row of the window's table, its four columns joined by " | ".
  QStringList Rows(TrafficLogWindow* log) {
    // Read from the model and not from painted cells, so rows scrolled out of view count too.
    const QAbstractItemModel* model = log->controls().TrafficTable->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
      QStringList columns;
      for (int column = 0; column < model->columnCount(); ++column) {
        columns << model->index(row, column).data().toString();
      }
      rows << columns.join(QStringLiteral(" | "));
    }
    return rows;
  }

  QString Status(const char* name) { return Find<QLabel>(name)->text(); }

  // A fresh directory for each test, removed with its files when the fixture is destroyed.
  QTemporaryDir folder;
};

TEST_F(TrafficLogTest, ShowsEveryFrameBothWaysWithTheAccessCodeAndThePinMasked) {
  Login();
  FillEveryParameter(*window);
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  // The write is read back and found whole; nothing else is said.
  ASSERT_EQ(services.BoxTexts(), QStringList{"Zapis sprawdzony: 20 parametrów zgodnych"});
  // Opened only after the whole exchange, so the rows below also show that frames are recorded
  // while the window is not on screen.
  TrafficLogWindow* log = OpenLog();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->isVisible());
  const QStringList rows = Rows(log);

  // The login opens the log: the request with its code masked, then the controller's answer.
  static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d \\| "));
  // Stops the test here if the log is too short, since rows[0] and rows[1] are indexed next.
  ASSERT_GE(rows.size(), 2);
  EXPECT_TRUE(time.match(rows[0]).hasMatch()) << rows[0].toStdString();
  EXPECT_TRUE(rows[0].endsWith(" | PC → KR-4 | 1 Logowanie | 4D 01 04 ** ** ** ** **"))
      << rows[0].toStdString();
  EXPECT_TRUE(rows[1].contains(" | KR-4 → PC | 1 Logowanie | 6D 01 02 54 ")) << rows[1].toStdString();

  // Every frame the port took is there, in order; only the code's and the PIN's are masked.
  QStringList sent;
  for (const QString& row : rows) {
    if (row.contains(" | PC → KR-4 | ")) {
      // Fields count from 0: time, direction, type, bytes. Section 3 is thus the hex text alone,
      // which can be compared with Hex or MaskedHex.
      sent << row.section(QStringLiteral(" | "), 3);
    }
  }
  QStringList expected;
  // The event loop does not run between Rows and this loop, so no status poll can add a frame to
  // one list and not to the other.
  for (const Bytes& frame : port.Written()) {
    // Byte 1 is the frame's code; 5 is the write of the PIN, as the row "5 Zapis: PIN karty SIM"
    // shows. The request that reads the PIN is expected unmasked.
    const bool secret = frame[1] == request::kLogin || frame[1] == request::kNewPassword || frame[1] == 5;
    expected << (secret ? MaskedHex(frame) : Hex(frame));
  }
  EXPECT_EQ(sent, expected);

  // The replies came too: the PIN's read reply masked, the SMS centre's shown. The last read
  // is the one after the write, which returns what the window sent.
  const auto rowOf = [&rows](const QString& part) {
    // Searched from the end, so the latest matching row wins. With no match the result is an empty
    // string, which fails the checks below.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
      if (row->contains(part)) return *row;
    }
    return QString();
  };
  EXPECT_TRUE(rowOf("KR-4 → PC | 4 Odczyt: PIN karty SIM | ").endsWith("** ** ** ** ** **"))
      << rowOf("KR-4 → PC | 4 Odczyt: PIN karty SIM").toStdString();
  EXPECT_TRUE(rowOf("KR-4 → PC | 6 Odczyt: Centrum SMS | ").contains("2B 34 38 31 32 33"));
  EXPECT_TRUE(rowOf("PC → KR-4 | 5 Zapis: PIN karty SIM | ").endsWith("4D 05 04 ** ** ** ** **"));
  EXPECT_FALSE(rows.join('\n').contains(kAccessCodeHex));
  EXPECT_FALSE(rows.join('\n').contains(kPinHex));

  // The window stays open and follows the line: the next status poll comes in as it happens.
  const int before = static_cast<int>(rows.size());
  // Two more rows are a poll and its answer. qWaitFor keeps the event loop running so both can
  // happen; the 80 in the row's type is the 50 hex in its bytes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Rows(log).size() >= before + 2; }, 5000));
  EXPECT_TRUE(Rows(log).last().contains("KR-4 → PC | 80 Stan | 6D 50 "));
}

TEST_F(TrafficLogTest, SavesTheLogAndADiagnosticReportWithoutTheSecrets) {
  // The refused code serves two checks on the report: it is the one entry in the error list, and
  // its bytes, 31 31 31 31, must not appear.
  TypeInto(Find<QLineEdit>("Edit_haslo"), "1111");
  QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);  // refused: the code is 5816
  ASSERT_EQ(services.BoxTexts(), QStringList{"Błędne hasło"});
  TypeInto(Find<QLineEdit>("Edit_haslo"), "5816");
  Login();
  FillEveryParameter(*window);
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
  TrafficLogWindow* log = OpenLog();
  ASSERT_NE(log, nullptr);

  const QString logPath = QDir(folder.path()).filePath("dziennik.txt");
  services.AnswerFileDialog(logPath);
  QTest::mouseClick(log->controls().ButtonSaveLog, Qt::LeftButton);
  QFile logFile(logPath);
  ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
  const QString logText = QString::fromUtf8(logFile.readAll());
  // The file must equal the text made from the recorder's current records. Take them before
  // anything runs the event loop, or a status poll could add rows that the file lacks.
  const std::string expectedLog = TrafficLogText(window->line().traffic().Log().Records());
  EXPECT_EQ(logText.toStdString(), expectedLog);
  EXPECT_TRUE(logText.startsWith("Czas\tKierunek\tTyp\tBajty\r\n"));
  EXPECT_TRUE(logText.contains("\tPC → KR-4\t1 Logowanie\t4D 01 04 ** ** ** ** **\r\n"));
  EXPECT_EQ(services.saveDialogs.back().fileName, "Dziennik transmisji");
  // Only read and write rights of group and others are in the mask, so the owner's own rights do
  // not affect the result.
  constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther;
  EXPECT_EQ(logFile.permissions() & kOthers, QFileDevice::Permissions{}) << "the log is the owner's alone";

  // The report, from the window's button and from the menu alike.
  const QString reportPath = QDir(folder.path()).filePath("raport.txt");
  services.AnswerFileDialog(reportPath);
  QTest::mouseClick(log->controls().ButtonSaveReport, Qt::LeftButton);
  QFile reportFile(reportPath);
  ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly));
  const QString report = QString::fromUtf8(reportFile.readAll());
  EXPECT_EQ(reportFile.permissions() & kOthers, QFileDevice::Permissions{}) << "the report is the owner's alone";
  for (const QString& expected : {
           QStringLiteral("Program: kr4-configurator ") + QString::fromLatin1(version::kVersion) + "\r\n",
           QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()),
           QStringLiteral("System: ") + QSysInfo::prettyProductName(),
           QStringLiteral("Port: ") + Find<QComboBox>("ComCombo")->currentText() + "\r\n",
           QStringLiteral("Ustawienia portu: 4800 8N1\r\n"),
           QStringLiteral("Stan łącza: Zalogowany\r\n"),
           QStringLiteral("Ostatnie błędy (1):\r\n"),
           QStringLiteral(" Błąd: Błędne hasło\r\n"),
           QStringLiteral("Dziennik transmisji ("),
       }) {
    // Each piece is looked up separately, so their order in the report is not checked. Pieces
    // without a line end leave room for text that varies, such as the number after "Dziennik
    // transmisji (".
    EXPECT_TRUE(report.contains(expected)) << expected.toStdString();
  }
  EXPECT_TRUE(report.contains("\tPC → KR-4\t5 Zapis: PIN karty SIM\t4D 05 04 ** ** ** ** **\r\n"));
  EXPECT_FALSE(report.contains(kAccessCodeHex));
  EXPECT_FALSE(report.contains(kPinHex));
  EXPECT_FALSE(report.contains("31 31 31 31")) << "a refused code is a secret too";
  EXPECT_EQ(services.BoxTexts().last(), "Zapisano raport diagnostyczny");

  services.AnswerFileDialog(QDir(folder.path()).filePath("raport2.txt"));
  Find<QAction>("RaportDiagnostyczny1")->trigger();
  EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath("raport2.txt")));
}

TEST_F(TrafficLogTest, TheStatusLineShowsThePortItsSettingsTheLinkAndTheLastReply) {
  const QString port = "Port: " + Find<QComboBox>("ComCombo")->currentText();
  // The label is given time to catch up through the event loop; the three checks after it rely on
  // this wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Status("LinePort") == port; }, 2000))
      << Status("LinePort").toStdString();
  EXPECT_EQ(Status("LineSettings"), "4800 8N1");
  EXPECT_EQ(Status("LineState"), "Rozłączony");
  EXPECT_EQ(Status("LineLastReply"), "Ostatnia odpowiedź: brak");
  // The group's own status bar, the modem stage, is another widget and stays where it was.
  EXPECT_NE(window->statusBar(), Find<QStatusBar>("StatusBar"));

  Login();
  EXPECT_TRUE(QTest::qWaitFor([this] { return Status("LineState") == "Zalogowany"; }, 2000));
  static const QRegularExpression replyTime(QStringLiteral("^Ostatnia odpowiedź: \\d\\d:\\d\\d:\\d\\d$"));
  EXPECT_TRUE(replyTime.match(Status("LineLastReply")).hasMatch()) << Status("LineLastReply").toStdString();

  QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([this] { return Status("LineState") == "Rozłączony"; }, 2000));
}

TEST(TrafficRecorderTest, StaysAConsistentModelAsTheOldestFramesGo) {
  TrafficRecorder recorder(nullptr, 20);
  // Attached before the first frame so that it follows each insertion and removal; in Fatal mode
  // an inconsistency aborts the test.
  QAbstractItemModelTester tester(&recorder, QAbstractItemModelTester::FailureReportingMode::Fatal);
  for (std::uint8_t frame = 0; frame < 25; ++frame) {
    recorder.Keep(MakeTrafficRecord({}, TrafficDirection::kSent, BuildRequestFrame(request::kStatus, {frame})));
  }
  ASSERT_EQ(recorder.rowCount(), 20);
  // Frames 0 to 4 have gone: the first row is frame 5's.
  EXPECT_EQ(recorder.index(0, 3).data().toString(), Hex(BuildRequestFrame(request::kStatus, {5})));
  EXPECT_EQ(recorder.index(19, 2).data().toString(), "80 Stan");
  EXPECT_EQ(recorder.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Bajty");
  // Only sent frames have been kept so far, and those do not count as replies.
  EXPECT_TRUE(recorder.LastReplyTime().isNull());
  // At the limit of 20 the reply pushes out frame 5 and takes the last row, 19. The last reply
  // time is the record's own, 07:08:09.010, not the clock's.
  recorder.Keep(MakeTrafficRecord({7, 8, 9, 10}, TrafficDirection::kReceived, ReceivedFrame(request::kStatus, {})));
  EXPECT_EQ(recorder.LastReplyTime(), QTime(7, 8, 9, 10));
  EXPECT_EQ(recorder.rowCount(), 20);
  EXPECT_EQ(recorder.index(19, 1).data().toString(), "KR-4 → PC");
}

TEST(TrafficRecorderTest, KeepsTheLastTenThousandFrames) {
  TrafficRecorder recorder;
  for (int frame = 0; frame < 10003; ++frame) {
    // The payload is the counter's low byte, so it starts again at 0 after 255. Of 10003 frames
    // the first three, 0 to 2, go, which leaves payload 3 in the first row.
    recorder.Keep(MakeTrafficRecord({}, TrafficDirection::kSent,
                                    BuildRequestFrame(request::kStatus, {static_cast<std::uint8_t>(frame & 0xFF)})));
  }
  EXPECT_EQ(recorder.rowCount(), 10000);
  EXPECT_EQ(recorder.index(0, 3).data().toString(), Hex(BuildRequestFrame(request::kStatus, {3})));
}

}  // namespace
}  // namespace kr4::testing
