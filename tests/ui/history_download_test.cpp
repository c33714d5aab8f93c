/*
 * Runs the history window's download, stop and erase against a simulated controller and checks the
 * view, the gauge, the buttons and the requests written. Request 73 asks for the log and is
 * answered by a header with the log's size in bytes; replies 71 carry one entry of eight bytes
 * each, reply 70 ends the log, request 75 asks to stop and 76 erases. Some tests press START and
 * let the simulator answer. Others call AsIfDownloading and hand frames straight to the link,
 * which gives exact control of what arrives together. Log in first in either case; fixtures with
 * their own options pass them to HistoryTest's constructor.
 */
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "history_fixture.h"

namespace kr4::testing {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);

// The header's fourth line: a space, then 73 asterisks.
const QString kRule = " " + QString(73, QLatin1Char('*'));

using HistoryDownload = HistoryTest;

TEST_F(HistoryDownload, GivesTheHeaderEveryEntryInItsColourAndTheEndThenTheReadyLook) {
  // The high half of the second byte is the event and the low half the month, so 0x53 is event 5
  // in March. The readings 204 and 727 give a value just below zero and one above a hundred, to
  // check the sign and the width.
  port.controller().SetHistory({Entry(0x53), Entry(0x43), Entry(0xB3), Entry(0xD3, 204), Entry(0x03),
                                Entry(0x83), Entry(0xC3, 727), Entry(0x73), Entry(0xF3)});
  Login();
  Download();

  // Nine entries give only seven lines, as events 0 (0x03) and 15 (0xF3) have no text. The header
  // still announces nine and the gauge still counts them: 9 * 8 = 72. Five header lines come
  // before the entries and one end line after them.
  const std::vector<ViewLine> expected{
      {" Wydruk zdarzeń z dnia :  2024-03-05", kBlack},
      {" Godzina wydruku zdarzeń : 07:08:09", kBlack},
      {" 9 zdarzeń w pamięci", kBlack},
      {kRule, kBlack},
      {" ", kBlack},
      {"2024/03/05 07:08:09  Start urządzenia ", kBlack},
      {"2024/03/05 07:08:09       Zapis cykliczny temperatury   +23,2", kBlack},
      {"2024/03/05 07:08:09  Alarm!, Wysoka temperatura  +23,2", kRed},
      {"2024/03/05 07:08:09  Alarm!, Niska temperatura  -0,2", kBlue},
      {"2024/03/05 07:08:09  Powrót 230V ", kGreen},
      {"2024/03/05 07:08:09  Powrót do normy temperatury 127,4", kGreen},
      {"2024/03/05 07:08:09  Brak 230V ", kRed},
      {"Koniec historii", kBlack},
  };
  EXPECT_EQ(ShownLines(), expected);
  EXPECT_EQ(WrittenRequests(73), 1);
  // The count alone would not notice a wrong payload, so the whole frame is looked for as well.
  EXPECT_NE(std::find(port.Written().begin(), port.Written().end(), BuildRequestFrame(73, AsciiBytes("h"))),
            port.Written().end());
  EXPECT_EQ(Gauge()->maximum(), 72);
  EXPECT_EQ(Gauge()->position(), 72) << "the end shows the gauge full";
  EXPECT_TRUE(Find("ButtonPobierz")->isEnabled());
  EXPECT_FALSE(Find("ButtonSTOP")->isEnabled());
  EXPECT_TRUE(Find("ButtonKasuj")->isEnabled());
  EXPECT_TRUE(window->session().PollEnabled());
  // A log that runs to its end must not send a stop request.
  EXPECT_EQ(WrittenRequests(75), 0);
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(HistoryDownload, ControlsWhileWaitingForTheHeaderAndWhileReceiving) {
  port.controller().SetHistory(std::vector<sim::HistoryEntry>(150, Entry(0x43)));
  Login();
  // Text from an earlier use, so that the empty view seen in the timer proves that START cleared
  // it.
  View()->setPlainText("left from before");
  bool checkedWhileWaiting = false;
  // ClickStart does not return until the header is in, so the state during its pause can only be
  // seen from a timer that fires inside it. The flag catches a timer that never ran, which would
  // otherwise skip these checks unnoticed.
  QTimer::singleShot(300, [&] {
    // Inside START's pause, before the request goes out.
    EXPECT_TRUE(View()->document()->isEmpty()) << "START clears the view";
    EXPECT_FALSE(Find("ButtonPobierz")->isEnabled());
    EXPECT_TRUE(Find("ButtonSTOP")->isEnabled());
    EXPECT_FALSE(Find("ButtonKasuj")->isEnabled());
    EXPECT_FALSE(Find("Icon_get")->isEnabled());
    EXPECT_FALSE(window->session().PollEnabled());
    EXPECT_EQ(WrittenRequests(73), 0);
    checkedWhileWaiting = true;
  });
  ClickStart();
  // Drops what was written up to the header, so that the count of request 80 at the end covers the
  // transfer alone.
  port.ClearWritten();
  EXPECT_TRUE(checkedWhileWaiting);
  EXPECT_EQ(ShownLines().at(2).text, " 150 zdarzeń w pamięci");
  // 150 entries of eight bytes.
  EXPECT_EQ(Gauge()->maximum(), 1200);
  EXPECT_TRUE(Find("ButtonSTOP")->isEnabled());
  EXPECT_FALSE(Find("ButtonPobierz")->isEnabled());
  // 200 is 25 of the 150 entries, so the next check surely falls in the middle of the transfer.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Gauge()->position() >= 200; }, 5000));
  EXPECT_FALSE(window->session().PollEnabled()) << "no status request is interleaved with the transfer";
  ASSERT_TRUE(QTest::qWaitFor([this] { return Find("ButtonPobierz")->isEnabled(); }, 10000));
  EXPECT_EQ(ShownLines().size(), 5U + 150U + 1U);
  EXPECT_EQ(WrittenRequests(80), 0);
}

// How STOP is pressed: a mouse click stops the download on the press and again on the click,
// a right button press only on the press, the keyboard only on the click.
enum class StopPress { kLeftClick, kRightPress, kSpaceKey };

// Runs the same stop test once for each way of pressing the button: a way that fires two handlers
// must send no more stops than one that fires a single handler.
class HistoryStopDuringDownload : public HistoryTest, public ::testing::WithParamInterface<StopPress> {
 protected:
  // How many entries the simulator still sends after it gets a stop request. The test expects one
  // more than this, since the first stop goes out only in answer to an entry that has already
  // come.
  static constexpr std::size_t kEntriesAfterStop = 5;
  HistoryStopDuringDownload() : HistoryTest(Options()) {}
  // Static because it is called for the base class's argument, before this object's own part
  // exists.
  static sim::ControllerOptions Options() {
    sim::ControllerOptions options;
    options.entriesAfterStop = kEntriesAfterStop;
    return options;
  }

  void PressStop() {
    QWidget* stop = Find("ButtonSTOP");
    switch (GetParam()) {
      case StopPress::kLeftClick:
        QTest::mouseClick(stop, Qt::LeftButton);
        break;
      case StopPress::kRightPress:
        QTest::mousePress(stop, Qt::RightButton);
        break;
      case StopPress::kSpaceKey:
        stop->setFocus();
        QTest::keyClick(stop, Qt::Key_Space);
        break;
    }
  }
};

TEST_P(HistoryStopDuringDownload, SendsOneStopAfterEachFurtherEntryUntilAcknowledged) {
  port.controller().SetHistory(std::vector<sim::HistoryEntry>(300, Entry(0x43)));
  Login();
  ClickStart();
  // Ten lines are the five of the header and five entries, so the stop comes early in a log of 300
  // and cannot meet its natural end.
  ASSERT_TRUE(QTest::qWaitFor([this] { return ShownLines().size() >= 10; }, 5000));
  const std::size_t linesBeforeStop = ShownLines().size();
  PressStop();
  // Stopping: the stop request goes out with the next entries; the configuration buttons
  // are usable again at once.
  EXPECT_TRUE(window->history().HistoryStop());
  EXPECT_TRUE(Find("ButtonSTOP")->isEnabled());
  EXPECT_FALSE(Find("ButtonPobierz")->isEnabled());
  EXPECT_TRUE(Find("Icon_get")->isEnabled());
  EXPECT_TRUE(Find("Icon_put")->isEnabled());

  // START becoming usable again is the sign that the controller has acknowledged the stop and the
  // download is over.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Find("ButtonPobierz")->isEnabled(); }, 5000));
  const std::size_t entriesAfterStop = ShownLines().size() - linesBeforeStop;
  EXPECT_EQ(entriesAfterStop, kEntriesAfterStop + 1)
      << "the entry that carried the first stop, then the rest";
  // One stop for each entry that came after the press: 5 + 1 = 6, even for the left click, which
  // triggers the stop twice.
  EXPECT_EQ(WrittenRequests(75), static_cast<int>(entriesAfterStop));
  const Bytes stopFrame = BuildRequestFrame(75, AsciiBytes("x"));
  EXPECT_EQ(std::count(port.Written().begin(), port.Written().end(), stopFrame), WrittenRequests(75));
  // The end line belongs to a complete log only. Its absence is also why only the five header
  // lines are taken off to count the entries below.
  EXPECT_NE(ShownLines().back().text, "Koniec historii");
  // The stopped log says it is partial, where the operator and a screen reader look; the
  // view's text stays the log's.
  const int shownEntries = static_cast<int>(ShownLines().size()) - 5;
  // With the press at ten lines, six more make 16, less the header 11: the message is "Przerwano:
  // 11 z 300" and the gauge stands at 88.
  const QString partial = QStringLiteral("Przerwano: %1 z 300").arg(shownEntries);
  EXPECT_EQ(window->statusBar()->currentMessage(), partial);
  EXPECT_EQ(Gauge()->position(), shownEntries * 8);
  EXPECT_TRUE(Gauge()->accessibleName().contains(partial)) << Gauge()->accessibleName().toStdString();
  EXPECT_FALSE(Find("ButtonSTOP")->isEnabled());
  EXPECT_FALSE(window->history().HistoryStop());
  EXPECT_TRUE(window->session().PollEnabled());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfPressing, HistoryStopDuringDownload,
                         ::testing::Values(StopPress::kLeftClick, StopPress::kRightPress,
                                           StopPress::kSpaceKey),
                         [](const ::testing::TestParamInfo<StopPress>& info) {
                           // The names become part of the test names, where GoogleTest accepts
                           // only letters, digits and underscores and wants each to be unique.
                           switch (info.param) {
                             case StopPress::kLeftClick:
                               return "LeftClick";
                             case StopPress::kRightPress:
                               return "RightPress";
                             case StopPress::kSpaceKey:
                               return "SpaceKey";
                           }
                           // Not reached by the three values above; it gives the lambda a result
                           // on the path after the switch.
                           return "";
                         });

// A controller whose replies arrive in pieces, so a frame has to be put together from several
// receive events before it counts as an entry.
class HistoryByteByByte : public HistoryTest {
 protected:
  HistoryByteByByte() : HistoryTest(Options()) {}
  static sim::ControllerOptions Options() {
    sim::ControllerOptions options;
    options.faults.splitReplies = true;
    return options;
  }
};

TEST_F(HistoryByteByByte, EveryEntryBecomesALine) {
  port.controller().SetHistory(std::vector<sim::HistoryEntry>(30, Entry(0x43)));
  Login();
  Download();
  EXPECT_EQ(ShownLines().size(), 5U + 30U + 1U);
  // A header in pieces must still be recognised in time: a second request would mean that the wait
  // had run out.
  EXPECT_EQ(WrittenRequests(73), 1);
  EXPECT_TRUE(services.boxes.empty());
}

class HistoryBackToBack : public HistoryTest {
 protected:
  HistoryBackToBack() : HistoryTest(Options()) {}
  static sim::ControllerOptions Options() {
    sim::ControllerOptions options;
    options.faults.backToBack = true;
    return options;
  }
};

// The header shares its receive event with the first entry: the wait for the header must
// still end at once, without a resend that would start the log over.
TEST_F(HistoryBackToBack, HeaderAndFirstEntryInOneReceiveEvent) {
  port.controller().SetHistory(std::vector<sim::HistoryEntry>(30, Entry(0x43)));
  Login();
  Download();
  EXPECT_EQ(WrittenRequests(73), 1);
  const auto lines = ShownLines();
  // Entry lines start with the date in slashes. The header writes its date with dashes and after a
  // space, so it is not counted, and a log started over would show as more than 30.
  const auto entries = std::count_if(lines.begin(), lines.end(),
                                     [](const ViewLine& line) { return line.text.startsWith("2024/03/05"); });
  EXPECT_EQ(entries, 30);
  EXPECT_TRUE(services.boxes.empty());
}

// The controller falls silent after a few entries: the operator is told instead of a
// download that never ends.
TEST_F(HistoryDownload, AControllerFallingSilentMidwayIsReported) {
  // The login needs a controller that answers, so the silence is set only after it.
  Login();
  sim::Faults silent;
  silent.silent = true;
  port.controller().SetFaults(silent);
  // The header and one entry come once the request is out, however long START's pause took.
  QTimer answer;
  answer.callOnTimeout([&] {
    if (WrittenRequests(73) == 0) {
      return;
    }
    // Stopped before the replies are handed over, so that a later tick cannot deliver the header
    // and the entry a second time.
    answer.stop();
    Link& link = window->line().link();
    const sim::HistoryEntry entry = Entry(0x43);
    // The size is sent low byte first: 0x0018 is 24 bytes, thus three entries, of which only one
    // follows.
    link.Receive(BuildReplyFrame(73, {0x18, 0x00}));
    link.Receive(BuildReplyFrame(71, Bytes(entry.begin(), entry.end())));
  });
  answer.start(10);
  ClickStart();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !services.boxes.empty(); }, 8000));
  // The box and the status line say how much of the log came.
  const QString cutShort = QStringLiteral("Przerwano pobieranie historii: odebrano 1 z 3 zdarzeń.");
  EXPECT_EQ(services.BoxTexts(), QStringList{"Brak odpowiedzi z KR-4\n" + cutShort});
  EXPECT_EQ(window->statusBar()->currentMessage(), cutShort);
  EXPECT_FALSE(window->session().LoggedIn());
  EXPECT_FALSE(Find("ButtonSTOP")->isEnabled());
  EXPECT_EQ(ShownLines().size(), 6U) << "the lines that came stay";
}

// Replies handed straight to the link during a download, as the controller could send them.
TEST_F(HistoryDownload, ShortRepliesAreIgnoredAndEntriesWithoutALineStillCount) {
  Login();
  AsIfDownloading();
  Link& link = window->line().link();
  // One byte is only the low half of the size, so the header must be dropped whole and not read as
  // 80 bytes.
  link.Receive(BuildReplyFrame(73, {0x50}));
  EXPECT_TRUE(View()->document()->isEmpty()) << "a header without its size";
  // 0x0050 is 80 bytes, thus ten entries and a gauge up to 80.
  link.Receive(BuildReplyFrame(73, {0x50, 0x00}));
  ASSERT_EQ(ShownLines().size(), 5U);
  EXPECT_EQ(ShownLines()[2].text, " 10 zdarzeń w pamięci");
  EXPECT_EQ(Gauge()->maximum(), 80);

  // STOP pressed during the download: every further entry asks to stop, a short one not.
  QTest::mouseClick(Find("ButtonSTOP"), Qt::LeftButton);
  ASSERT_TRUE(window->history().HistoryStop());
  port.ClearWritten();
  // Seven bytes instead of eight: no line, no step of the gauge and no stop request, although a
  // stop is pending.
  link.Receive(BuildReplyFrame(71, {24, 0x43, 5, 7, 8, 9, 0x2C}));
  EXPECT_EQ(ShownLines().size(), 5U);
  EXPECT_EQ(Gauge()->position(), 0);
  EXPECT_TRUE(port.Written().empty());

  // Moves the cursor away from the end, so that finding it there afterwards proves that the entry
  // scrolled the view, even one without a line.
  View()->moveCursor(QTextCursor::Start);
  link.Receive(BuildReplyFrame(71, {24, 0x03, 5, 7, 8, 9, 0x2C, 0x01}));
  EXPECT_EQ(ShownLines().size(), 5U) << "EventCode 0 has no line";
  EXPECT_EQ(Gauge()->position(), 8);
  EXPECT_EQ(port.Written(), std::vector<Bytes>{BuildRequestFrame(75, AsciiBytes("x"))});
  EXPECT_EQ(window->focusWidget(), View());
  EXPECT_TRUE(View()->textCursor().atEnd());
}

// A device that streams its log unbidden fills neither the view nor the memory: the entries
// are left unhandled, and the traffic log marks each of them.
TEST_F(HistoryDownload, EntriesNobodyAskedForAreIgnoredAndMarkedInTheTrafficLog) {
  Login();
  Link& link = window->line().link();
  for (int entry = 0; entry < 100; ++entry) {
    link.Receive(BuildReplyFrame(71, {24, 0x53, 5, 7, 8, 9, 0x2C, 0x01}));
  }
  // A QTextDocument without text still has one block, which ShownLines reports as a line.
  EXPECT_EQ(ShownLines().size(), 1U) << "the view's one empty line";
  EXPECT_TRUE(window->history().Entries().empty());
  EXPECT_EQ(Gauge()->position(), 0);
  const auto& records = window->line().traffic().Log().Records();
  // The third column holds the description; the mark in brackets is what tells an unhandled entry
  // from one that a download took in.
  const long ignored = std::count_if(records.begin(), records.end(), [](const TrafficRecord& record) {
    return record.code == 71 && TrafficColumns(record)[2] == "71 Zdarzenie historii (pominięta)";
  });
  EXPECT_EQ(ignored, 100);
}

// A download shows its entries a few times a second, each batch at once and scrolled to.
TEST_F(HistoryDownload, EntriesReachTheViewInBatchesWithoutWaitingForTheEnd) {
  Login();
  AsIfDownloading();
  Link& link = window->line().link();
  // Announces four entries (32 bytes) while only three are sent, so the batch must appear without
  // the log being complete.
  link.Receive(BuildReplyFrame(73, {0x20, 0x00}));
  ASSERT_EQ(View()->document()->blockCount(), 5) << "the header at once";
  for (int entry = 0; entry < 3; ++entry) {
    link.Receive(BuildReplyFrame(71, {24, 0x53, 5, 7, 8, 9, 0x2C, 0x01}));
  }
  // Read from the document and not through ShownLines, which elsewhere reports entries right after
  // they were received and so would hide that these are still held back.
  EXPECT_EQ(View()->document()->blockCount(), 5);
  EXPECT_EQ(Gauge()->position(), 24) << "the gauge counts every entry at once";
  View()->moveCursor(QTextCursor::Start);
  ASSERT_TRUE(QTest::qWaitFor([this] { return View()->document()->blockCount() == 8; }, 2000));
  EXPECT_EQ(View()->document()->lastBlock().text(), "2024/03/05 07:08:09  Start urządzenia ");
  EXPECT_TRUE(View()->textCursor().atEnd());
}

TEST_F(HistoryDownload, SeveralEntriesInOneReceiveEventAllBecomeLines) {
  Login();
  AsIfDownloading();
  Link& link = window->line().link();
  link.Receive(BuildReplyFrame(73, {0x18, 0x00}));
  // Three entries and the end of the log are joined into one block of bytes. The end must not
  // overtake the entries waiting for the view, or "Koniec historii" would stand above them.
  Bytes chunk;
  for (const std::uint8_t event : {0x53, 0x73, 0x83}) {
    const Bytes frame = BuildReplyFrame(71, {24, event, 5, 7, 8, 9, 0x2C, 0x01});
    chunk.insert(chunk.end(), frame.begin(), frame.end());
  }
  const Bytes end = BuildReplyFrame(70, {});
  chunk.insert(chunk.end(), end.begin(), end.end());
  link.Receive(chunk);
  const std::vector<ViewLine> lines = ShownLines();
  ASSERT_EQ(lines.size(), 5U + 4U);
  // Leaves out the five header lines; what remains is three entries and the end line.
  const std::vector<ViewLine> tail(lines.begin() + 5, lines.end());
  const std::vector<ViewLine> expected{{"2024/03/05 07:08:09  Start urządzenia ", kBlack},
                                       {"2024/03/05 07:08:09  Brak 230V ", kRed},
                                       {"2024/03/05 07:08:09  Powrót 230V ", kGreen},
                                       {"Koniec historii", kBlack}};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(Gauge()->position(), 24);
}

TEST_F(HistoryDownload, GaugeStopsAtItsMaximumWhenMoreEntriesComeThanAnnounced) {
  Login();
  AsIfDownloading();
  Link& link = window->line().link();
  // 0x0010 is 16 bytes, thus two entries, but three are sent. The third still gets its line while
  // the gauge stays at 16 instead of going to 24.
  link.Receive(BuildReplyFrame(73, {0x10, 0x00}));
  for (int entry = 0; entry < 3; ++entry) {
    link.Receive(BuildReplyFrame(71, {24, 0x53, 5, 7, 8, 9, 0x2C, 0x01}));
  }
  EXPECT_EQ(Gauge()->maximum(), 16);
  EXPECT_EQ(Gauge()->position(), 16);
  EXPECT_EQ(ShownLines().size(), 5U + 3U);
}

// A controller that answers the login and one read of the configuration and then nothing more. The
// order in SetUp matters: silence set any earlier would fail the login, and clearing the written
// requests last lets the tests count from zero.
class SilentHistory : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Login();
    // Read, so that an erase's backup needs no read of its own.
    QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
    sim::Faults silent;
    silent.silent = true;
    port.controller().SetFaults(silent);
    port.ClearWritten();
    HurryWaits();
  }
};

TEST_F(SilentHistory, NoHeaderLeavesTheViewEmptyAndTheWindowLoggedOut) {
  ClickStart();
  // No header came, so there is no count of received entries to add, unlike the box of a download
  // cut short midway.
  EXPECT_EQ(services.BoxTexts(), QStringList{"Brak odpowiedzi z KR-4"});
  EXPECT_EQ(WrittenRequests(73), 4) << "the request and its three resends";
  EXPECT_TRUE(View()->document()->isEmpty());
  EXPECT_FALSE(window->session().LoggedIn());
  EXPECT_EQ(Text("Edit_logon"), "WYLOGOWANY");
  EXPECT_FALSE(Find("ButtonPobierz")->isEnabled());
  EXPECT_FALSE(Find("ButtonSTOP")->isEnabled());
  EXPECT_TRUE(Find("Button_polacz")->isEnabled());
}

TEST_F(SilentHistory, UnansweredEraseLogsOutAndKeepsTheView) {
  View()->setPlainText("kept");
  // The answers are used in the order of the questions; a single one would leave the question
  // about erasing without its answer.
  services.questionAnswers = {false, true};  // no download first; erase
  QTest::mouseClick(Find("ButtonKasuj"), Qt::LeftButton);
  EXPECT_EQ(services.BoxTexts(), QStringList{"Brak odpowiedzi z KR-4"});
  // The erase is sent as often as the request for the log: once and three times more.
  EXPECT_EQ(WrittenRequests(76), 4);
  EXPECT_FALSE(window->session().LoggedIn());
  EXPECT_EQ(View()->toPlainText(), "kept");
}

TEST_F(HistoryDownload, EraseShowsItsBoxAndLeavesTheViewAndTheControls) {
  Login();
  Download();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);  // the backup before the erase needs no read then
  const QString before = View()->toPlainText();
  // Clears the download and the read, so that the first frame written afterwards can be compared:
  // it must be the erase itself, with no read of the configuration before it.
  port.ClearWritten();
  services.questionAnswers = {false, true};  // no download first; erase
  QTest::mouseClick(Find("ButtonKasuj"), Qt::LeftButton);
  EXPECT_EQ(services.BoxTexts(), QStringList{"Historia temperatury skasowana"});
  EXPECT_EQ(port.Written().front(), BuildRequestFrame(76, AsciiBytes("x")));
  // The box alone would not prove it: the simulator's own log has to be empty too.
  EXPECT_TRUE(port.controller().History().empty());
  EXPECT_EQ(View()->toPlainText(), before);
  EXPECT_TRUE(Find("ButtonPobierz")->isEnabled());
  EXPECT_TRUE(window->session().PollEnabled());
}

}  // namespace
}  // namespace kr4::testing
