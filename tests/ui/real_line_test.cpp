#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include "history_fixture.h"
#include "list_dialog_script.h"

namespace kr4::testing {
namespace {

constexpr int kEntries = 200;

const Bytes kStatusReply =
    BuildReplyFrame(80, {0x03, 0x02, 0x13, 0x11, 0x04, 0x01, 0x33, 0x01, 0x09, 0x01, 0xC8, 0x00});

// What a real line does that the simulator's default pacing does not: bytes in bursts that
// cut across frames (a USB adapter hands over up to 62 at once), replies sharing a read with
// a status reply, a device that goes away.
class RealLine : public HistoryTest {
 protected:
  RealLine() : HistoryTest(Options()) { port.SetDeliveryDelay(0); }
  static sim::ControllerOptions Options() {
    sim::ControllerOptions options;
    options.historyEntries = kEntries;
    return options;
  }

  std::vector<std::uint8_t> WrittenCodes() {
    std::vector<std::uint8_t> codes;
    for (const Bytes& frame : port.Written()) codes.push_back(frame[1]);
    return codes;
  }

  // A write right after the login offers the read, then lists fields nobody read: the
  // operator takes both, as the line is what these tests are about.
  void ConfirmWriteOfTheFieldsAsTheyAre() {
    services.dialogScripts = {Press("Confirm", nullptr), Press("Confirm", nullptr)};
  }

  void RunTransfer(const char* button) {
    QTest::mouseClick(Find(button), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Find("Panel_bar")->isHidden(); }, 10000));
  }
};

TEST_F(RealLine, HistoryInBurstsReachesItsEndWithEveryLine) {
  Login();
  for (const std::size_t burst : {std::size_t{62}, std::size_t{4096}}) {
    SCOPED_TRACE(burst);
    port.SetBurstSize(burst);
    Download();
    const std::vector<ViewLine> lines = ShownLines();
    EXPECT_EQ(lines.size(), 5U + kEntries + 1U);
    EXPECT_TRUE(services.boxes.empty()) << services.BoxTexts().join(" | ").toStdString();
    EXPECT_TRUE(Find("ButtonPobierz")->isEnabled());
  }
}

TEST_F(RealLine, StopIsAcknowledgedWhenItsReplyComesInABurst) {
  Login();
  port.SetBurstSize(62);
  for (int attempt = 0; attempt < 3; ++attempt) {
    ClickStart();
    ASSERT_TRUE(QTest::qWaitFor([this] { return View()->document()->blockCount() > 10; }, 10000));
    QTest::mouseClick(Find("ButtonSTOP"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Find("ButtonSTOP")->isEnabled(); }, 5000))
        << "the stop was never acknowledged";
    EXPECT_TRUE(Find("ButtonPobierz")->isEnabled());
    EXPECT_TRUE(services.boxes.empty()) << services.BoxTexts().join(" | ").toStdString();
    QTest::qWait(100);  // entries the controller still sends after its acknowledgement
  }
}

TEST_F(RealLine, ATransferWhoseRepliesShareReadsWithStatusRepliesNeedsNoResend) {
  port.SetCompanionFrame(kStatusReply, false);
  Login();  // the login reply and a status reply in one read
  struct Case {
    std::size_t burst;
    bool statusBefore;
  };
  for (const Case c : {Case{0, true}, Case{0, false}, Case{62, true}, Case{62, false}}) {
    SCOPED_TRACE(std::to_string(c.burst) + (c.statusBefore ? " status before" : " status after"));
    port.SetBurstSize(c.burst);
    port.SetCompanionFrame(kStatusReply, c.statusBefore);
    port.ClearWritten();
    services.boxes.clear();
    RunTransfer("Icon_get");
    RunTransfer("Icon_put");
    std::vector<std::uint8_t> expected;
    for (std::uint8_t code = 4; code <= 42; code += 2) expected.push_back(code);
    for (std::uint8_t code = 5; code <= 43; code += 2) expected.push_back(code);
    for (std::uint8_t code = 4; code <= 42; code += 2) expected.push_back(code);  // the read-back
    EXPECT_EQ(WrittenCodes(), expected);
    EXPECT_EQ(services.BoxTexts(), QStringList{"Zapis sprawdzony: 20 parametrów zgodnych"});
    EXPECT_TRUE(window->session().LoggedIn());
  }
}

TEST_F(RealLine, ALoginAnsweredTogetherWithAStatusReplyLogsIn) {
  for (const bool statusBefore : {false, true}) {
    port.SetCompanionFrame(kStatusReply, statusBefore);
    CreateWindow();
    Login();
    ASSERT_TRUE(QTest::qWaitFor([this] { return port.Quiet(); }, 1000));
    EXPECT_TRUE(services.boxes.empty()) << services.BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(Find<QLabel>("TextWersja")->text(), "KR-4 v 2.0");
  }
}

// Every control that sends, pressed while each kind of exchange waits for its reply: the
// wait keeps resending its own request, and the press waits its turn, whether it sends a
// request nobody waits for or starts an exchange (or a window) of its own.
TEST_F(RealLine, ControlsPressedDuringAWaitNeverReplaceWhatTheWaitResends) {
  struct Wait {
    const char* what;
    std::uint8_t awaited;
    std::function<void()> start;
  };
  struct Control {
    const char* name;
    std::optional<std::uint8_t> waitsItsTurn;  // the request it sends once the wait has ended
  };
  // The erase asks whether to download the log first ("Nie") and whether to erase ("Tak").
  const std::deque<bool> eraseAnswers = {false, true};
  const Wait waits[] = {
      {"status", 80, [] {}},
      {"configuration read", 4,
       [this] { QTimer::singleShot(0, this->Find("Icon_get"), [this] { RunTransfer("Icon_get"); }); }},
      {"configuration write", 5,
       [this] {
         ConfirmWriteOfTheFieldsAsTheyAre();
         QTimer::singleShot(0, this->Find("Icon_put"), [this] { RunTransfer("Icon_put"); });
       }},
      {"history start", 73,
       [this] {
         port.controller().SetHistory(sim::GenerateHistory(3));
         QTimer::singleShot(0, this->Find("ButtonPobierz"), [this] { ClickStart(); });
       }},
      {"erase", 76,
       [this] {
         QTimer::singleShot(0, this->Find("ButtonKasuj"),
                            [this] { QTest::mouseClick(Find("ButtonKasuj"), Qt::LeftButton); });
       }},
  };
  const Control controls[] = {
      {"ButtonRestart", 100}, {"ButtonResetlimit", 81},
      {"ButtonCzas", 74},     {"Button_polacz", {}},
      {"Button_rozlacz", {}}, {"Icon_get", {}},
      {"Icon_put", {}},       {"ButtonPobierz", {}},
      {"ButtonKasuj", {}},    {"Button_zmiana_hasla", {}},
      {"ButtonFirmware", {}},
  };
  // A window opened by a kept press, after the wait; it is closed and counted.
  int windowsOpened = 0;
  QTimer modalGuard;
  QObject::connect(&modalGuard, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++windowsOpened;
      modal->close();
    }
  });
  modalGuard.start(50);

  for (const Wait& wait : waits) {
    for (const Control& control : controls) {
      SCOPED_TRACE(std::string(wait.what) + " / " + control.name);
      CreateWindow();
      Login();
      port.ClearWritten();
      windowsOpened = 0;
      // The restart and the zeroing ask first: "Tak", so that they are sent.
      services.questionAnswers = wait.awaited == 76 ? eraseAnswers : std::deque<bool>{};
      services.questionAnswers.push_back(true);
      Bytes awaitedFrame;
      bool pressed = false;
      port.onWrite = [&](const Bytes& frame) {
        if (pressed || frame[1] != wait.awaited) return;
        pressed = true;
        awaitedFrame = frame;
        port.HoldAnswers(true);
        QTimer::singleShot(0, [&, name = control.name] {
          auto* button = Find<QAbstractButton>(name);
          QMetaObject::invokeMethod(button, "click");
          QTimer::singleShot(100, [this] { port.HoldAnswers(false); });
        });
      };
      wait.start();
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return pressed && !window->line().link().LinkBusy() && Find("Panel_bar")->isHidden(); },
          10000));
      ASSERT_TRUE(QTest::qWaitFor([this] { return port.Quiet(); }, 10000));
      QTest::qWait(50);
      port.onWrite = nullptr;
      EXPECT_LE(windowsOpened, 1) << "a kept press opens its window once";
      const std::vector<std::uint8_t> codes = WrittenCodes();
      const auto awaitedAt = std::find(codes.begin(), codes.end(), wait.awaited);
      ASSERT_NE(awaitedAt, codes.end());
      EXPECT_EQ(std::count(codes.begin(), codes.end(), wait.awaited), 1) << "resent";
      if (control.waitsItsTurn) {
        const auto sentAt = std::find(codes.begin(), codes.end(), *control.waitsItsTurn);
        if (sentAt != codes.end()) {
          EXPECT_GT(sentAt, awaitedAt);
        }
      }
      EXPECT_TRUE(std::none_of(services.boxes.begin(), services.boxes.end(),
                               [](const auto& box) { return box.text == "Brak odpowiedzi z KR-4"; }));
    }
  }
}

// Closing the window while a transfer runs asks first: "Nie" lets it finish, "Tak" ends it
// at once and the window closes, without writing anything more but a history stop.
TEST_F(RealLine, ClosingDuringATransferAsksFirst) {
  struct Case {
    const char* what;
    const char* button;
    std::uint8_t firstCode;
    const char* question;
  };
  const Case cases[] = {
      {"history", "ButtonPobierz", 71, "Trwa pobieranie historii z KR-4"},
      {"read", "Icon_get", 4, "Trwa odczyt konfiguracji z KR-4"},
      {"write", "Icon_put", 5, "Trwa zapis konfiguracji do KR-4"},
  };
  port.SetDeliveryDelay(2);  // an entry every 2 ms: the download is still running at its tenth
  for (const Case& c : cases) {
    for (const bool close : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (close ? " Tak" : " Nie"));
      CreateWindow();
      Login();
      port.ClearWritten();
      services.questions.clear();
      services.boxes.clear();
      services.questionAnswers = {close};
      std::optional<bool> closed;
      std::size_t writesAtClose = 0;
      const auto closeOnce = [&] {
        if (!closed) {
          writesAtClose = port.Written().size();
          closed = window->close();
        }
      };
      // Entries are answers to no request: the history is closed on its tenth entry.
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (c.firstCode == 71 && Gauge()->position() >= 80) closeOnce();
      });
      watch.start(5);
      port.onWrite = [&](const Bytes& frame) {
        if (frame[1] == c.firstCode) QTimer::singleShot(0, closeOnce);
      };
      if (c.firstCode == 5) ConfirmWriteOfTheFieldsAsTheyAre();
      QTest::mouseClick(Find(c.button), Qt::LeftButton);
      ASSERT_TRUE(QTest::qWaitFor([&] { return closed.has_value() && (close || port.Quiet()); }, 15000));
      QTest::qWait(50);
      port.onWrite = nullptr;
      ASSERT_EQ(services.questions.size(), 1U);
      EXPECT_TRUE(services.questions.front().startsWith(QString::fromUtf8(c.question)));
      EXPECT_EQ(*closed, close);
      EXPECT_EQ(port.IsOpen(), !close);
      if (close) {
        const std::vector<Bytes> after(port.Written().begin() + static_cast<std::ptrdiff_t>(writesAtClose),
                                       port.Written().end());
        const std::vector<Bytes> expected = c.firstCode == 71
                                                ? std::vector<Bytes>{BuildRequestFrame(75, AsciiBytes("x"))}
                                                : std::vector<Bytes>{};
        EXPECT_EQ(after, expected);
      } else if (c.firstCode == 71) {
        EXPECT_EQ(ShownLines().back().text, "Koniec historii");
      } else if (c.firstCode == 4) {
        EXPECT_EQ(port.Written().size(), 20U) << "the transfer went on to its end";
      } else {
        EXPECT_EQ(port.Written().size(), 60U) << "the read a first write offers, the write and its read-back";
      }
      const QStringList told = c.firstCode == 5 && !close
                                   ? QStringList{"Zapis sprawdzony: 20 parametrów zgodnych"}
                                   : QStringList{};
      EXPECT_EQ(services.BoxTexts(), told);
    }
  }
}

}  // namespace
}  // namespace kr4::testing
