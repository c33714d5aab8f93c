// The window over a noisy line: the simulated controller's seeded noise flips bits, drops
// bytes and inserts bytes in both directions. The frame checksum is an 8-bit sum. It catches
// every single flipped bit, but not two flips that cancel in the sum (one bit set, the same
// bit cleared in another byte), and a frame whose bytes shifted (one lost or put in) passes it
// with a chance of about 1 in 256. Such a frame looks true to the tool. What the tool can and
// must do is shown here: whatever it reports done is done, whatever fails is told, and what
// it shows is what the controller holds, short of damage the checksum cannot see.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/parameter_table.h"
#include "configuration_window.h"
#include "core/history_log.h"
#include "history/history_header.h"
#include "history/history_record.h"
#include "link/frames.h"
#include "main_window_fixture.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/history/history_view.h"

namespace kr4::testing {
namespace {

// Of every byte on the line, 3 in 1000 are damaged, in each direction: most damage is
// mended by a resend, and some transfers and logins still fail.
constexpr double kNoiseRate = 0.003;
constexpr int kCycles = 30;
constexpr int kLoginTries = 10;
const QString kNoReply = QStringLiteral("Brak odpowiedzi z KR-4");
const QString kWrongPassword = QStringLiteral("Błędne hasło");

using Configuration = std::map<std::string, std::string>;
// Each row's value as it travels, by read code.
using Rows = std::map<std::uint8_t, Bytes>;

// Two values of a row that the checksum of their reply frames cannot tell apart: as long as
// each other and with the same byte sum.
bool ChecksumBlind(const Bytes& a, const Bytes& b) {
  return a.size() == b.size() && FrameChecksum(a.begin(), a.end()) == FrameChecksum(b.begin(), b.end());
}

// Runs the event loop until the condition holds or the time is up; it wakes for every event
// (the 100 ms tick at the latest), so nothing arrives unseen for long.
template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

std::string Hex(const Bytes& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += "0123456789ABCDEF"[byte >> 4];
    text += "0123456789ABCDEF"[byte & 0x0F];
    text += ' ';
  }
  return text;
}

class NoisyLine : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The controller here answers within milliseconds, so an unanswered try is given up
    // at the next tick instead of after ten or sixty: many transfers fit in little time,
    // with every resend and every give-up still taken.
    // And like kr4-sim, the controller gives up a request begun and left unfinished by a
    // quiet line, rather than taking the next request's bytes for the rest of it.
    hurry_.callOnTimeout([this] {
      window->line().link().ShortenWait(1);
      if (port.Written().size() == writtenAtLastTick_) port.controller().LineQuiet();
      writtenAtLastTick_ = port.Written().size();
    });
    hurry_.start(50);
  }

  void Noise(unsigned seed) {
    port.controller().SetFaults({.sendNoise = kNoiseRate, .receiveNoise = kNoiseRate, .noiseSeed = seed});
  }
  void CleanLine() { port.controller().SetFaults({}); }

  QStringList BoxesSince(std::size_t from) const {
    QStringList texts;
    for (std::size_t i = from; i < services.boxes.size(); ++i) texts << services.boxes[i].text;
    return texts;
  }

  // Logs in as often as it takes; a try that fails must have told the operator why (a
  // password damaged on the way is refused by the controller).
  bool LogIn() {
    for (int attempt = 0; attempt < kLoginTries && !window->session().LoggedIn(); ++attempt) {
      const std::size_t from = services.boxes.size();
      QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);
      if (!window->session().LoggedIn()) {
        ++loginsFailed_;
        const QStringList told = BoxesSince(from);
        EXPECT_TRUE(told == QStringList{kNoReply} || told == QStringList{kWrongPassword})
            << "a failed login told: " << told.join(", ").toStdString();
      }
    }
    return window->session().LoggedIn();
  }

  // Runs a transfer from its speed button. Done means logged in with no box; otherwise the
  // operator must have been told "Brak odpowiedzi z KR-4" once, and after a write's first
  // frame that the controller may hold part of the new values.
  bool Transfer(const char* button) {
    const std::size_t from = services.boxes.size();
    QTest::mouseClick(Find(button), Qt::LeftButton);
    const QStringList told = BoxesSince(from);
    const bool done = window->session().LoggedIn() && told.isEmpty();
    if (!done) {
      const bool plain = told == QStringList{kNoReply};
      const bool cutShortWrite =
          told.size() == 1 &&
          told.front().startsWith(kNoReply + QStringLiteral("\nPrzerwano zapis konfiguracji przy ")) &&
          told.front().contains(QStringLiteral("KR-4 może mieć tylko część nowych wartości"));
      EXPECT_TRUE(plain || cutShortWrite) << button << " told: " << told.join(" | ").toStdString();
    }
    return done;
  }

  // The payload of the last write request for each code the window sent since then.
  std::map<std::uint8_t, Bytes> WritePayloadsSince(std::size_t from) const {
    std::map<std::uint8_t, Bytes> payloads;
    for (std::size_t i = from; i < port.Written().size(); ++i) {
      const Bytes& frame = port.Written()[i];
      if (frame.size() >= 4 && frame[1] % 2 == 1) {
        payloads[frame[1]] = Bytes(frame.begin() + 3, frame.end() - 1);
      }
    }
    return payloads;
  }

  // What the window shows in each row, as it would send it: for a row read correctly, the
  // very bytes the controller holds.
  Rows ShownRows() const {
    Rows rows;
    for (const Parameter& parameter : ParameterTable()) {
      rows[parameter.readCode] =
          WritePayload(*window, window->configuration().temperature(), parameter).value_or(Bytes{});
    }
    return rows;
  }

  Rows HeldRows() {
    Rows rows;
    for (const Parameter& parameter : ParameterTable()) {
      rows[parameter.readCode] = port.controller().ParameterValue(parameter.readCode);
    }
    return rows;
  }

  // The rows the controller holds otherwise than the window sent them, described.
  std::vector<std::string> RowsStoredOtherwise(const std::map<std::uint8_t, Bytes>& sent) {
    std::vector<std::string> rows;
    for (const Parameter& parameter : ParameterTable()) {
      const auto payload = sent.find(parameter.writeCode);
      const Bytes& stored = port.controller().ParameterValue(parameter.readCode);
      if (payload == sent.end() || stored != payload->second) {
        rows.push_back("write code " + std::to_string(parameter.writeCode) + ": sent " +
                       (payload == sent.end() ? std::string("nothing") : Hex(payload->second)) + ", stored " +
                       Hex(stored));
      }
    }
    return rows;
  }

  // New values in every parameter, as the operator may enter them: texts with Polish
  // letters up to each field's length, numbers of their ranges, an own SMS centre.
  void FillRandomly(std::mt19937& random) {
    const auto pick = [&random](int count) {
      return static_cast<int>(random() % static_cast<unsigned>(count));
    };
    const QString characters = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.,!?ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    const auto text = [&](int length) {
      QString value;
      for (int i = 0; i < length; ++i) value += characters[pick(static_cast<int>(characters.size()))];
      return value;
    };
    const auto digits = [&](int length) {
      QString value;
      for (int i = 0; i < length; ++i) value += QChar(u'0' + pick(10));
      return value;
    };
    const auto number = [&] { return (pick(2) == 0 ? QStringLiteral("+48") : QString()) + digits(9); };
    auto* operators = Find<QComboBox>("Combo_operator");
    operators->setCurrentIndex(operators->findText(QStringLiteral("inny")));
    Find<QLineEdit>("Edit_pin")->setText(digits(4));
    for (const char* name : {"Edit_operator", "Edit_Tel1", "Edit_Tel2", "Edit_Tel3", "Edit_Tel4"}) {
      Find<QLineEdit>(name)->setText(number());
    }
    for (const char* name : {"Edit_IN1N", "Edit_IN2N", "Edit_IN1A", "Edit_IN2A", "Edit_IN3A", "Edit_Out2zal",
                             "Edit_IN4N", "Edit_IN4A"}) {
      auto* field = Find<QLineEdit>(name);
      field->setText(text(pick(field->maxLength() + 1)));
    }
    Find<QLineEdit>("Edit_LimitSMS")->setText(QString::number(pick(100)));
    Find<QLineEdit>("Edit_LimitVoice")->setText(QString::number(pick(256)));
    Find<QCheckBox>("BoxFiltrSMS")->setChecked(pick(2) == 0);
    Find<QCheckBox>("VoiceBox")->setChecked(pick(2) == 0);
    for (const char* spin : {"SpinButton1", "SpinButton2", "SpinButton3", "SpinButton4"}) {
      ClickSpin(*window, spin, pick(2) == 0, pick(4));
    }
  }

  QTimer hurry_;
  std::size_t writtenAtLastTick_ = 0;
  int loginsFailed_ = 0;
};

// Each cycle writes new values over the noisy line and reads them back over it; then the
// window's rows are held to what the controller's store holds, and a read over a clean line
// shows whether the write arrived whole.
TEST_F(NoisyLine, CompletedWritesReadBackEqualNothingFalseIsShownAndEveryFailureIsTold) {
  // The test reads back itself, over the noise and then over a clean line; and a first clean
  // read gives every write of a session the controller's values to compare with, so no write
  // needs a read of its own first.
  Find<QAction>("Sprawdzaj1")->setChecked(false);
  ASSERT_TRUE(LogIn());
  ASSERT_TRUE(Transfer("Icon_get"));
  int writesDone = 0;
  int readsDone = 0;
  int transfersFailed = 0;
  int storesDamaged = 0;
  int checksumBlindRows = 0;
  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    Noise(static_cast<unsigned>(cycle));
    std::mt19937 random(static_cast<unsigned>(cycle));
    FillRandomly(random);
    const Configuration written = ConfigurationOf(*window);
    bool writeDone = false;
    bool storeDamaged = false;
    if (LogIn()) {
      const std::size_t sentFrom = port.Written().size();
      writeDone = Transfer("Icon_put");
      // A write request damaged on the way that still passes the checksum is stored by the
      // controller and acknowledged: beyond the tool's reach, but the read-back shows it.
      if (writeDone) {
        for (const std::string& row : RowsStoredOtherwise(WritePayloadsSince(sentFrom))) {
          std::printf("noisy line: cycle %d, %s: a damaged request the controller took\n", cycle,
                      row.c_str());
          storeDamaged = true;
        }
      }
    }
    writesDone += writeDone ? 1 : 0;
    storesDamaged += storeDamaged ? 1 : 0;

    const Rows before = ShownRows();
    const bool readDone = LogIn() && Transfer("Icon_get");
    readsDone += readDone ? 1 : 0;
    transfersFailed += (writeDone ? 0 : 1) + (readDone ? 0 : 1);
    // Each row shows what the controller holds; a read that stopped part way leaves the rows
    // it did not reach as they were.
    const Rows shown = ShownRows();
    const Rows held = HeldRows();
    for (const auto& [code, value] : shown) {
      if (value == held.at(code) || (!readDone && value == before.at(code))) continue;
      if (ChecksumBlind(value, held.at(code))) {
        ++checksumBlindRows;
        std::printf("noisy line: cycle %d, read code %d: shown %s, held %s: damage the checksum cannot see\n",
                    cycle, code, Hex(value).c_str(), Hex(held.at(code)).c_str());
        continue;
      }
      ADD_FAILURE() << "read code " << int(code) << " shows " << Hex(value) << ", the controller holds "
                    << Hex(held.at(code));
    }

    CleanLine();
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(Transfer("Icon_get"));
    if (storeDamaged) {
      EXPECT_NE(ConfigurationOf(*window), written) << "the damaged store must show in the read-back";
    } else if (writeDone) {
      EXPECT_EQ(ConfigurationOf(*window), written) << "a completed write does not read back equal";
    }
  }
  std::printf(
      "noisy line: %d cycles, %d written and %d read back over the noise, %d transfers and %d logins "
      "failed and told, %d damaged stores seen by the read-back, %d rows shown with damage the "
      "checksum cannot see\n",
      kCycles, writesDone, readsDone, transfersFailed, loginsFailed_, storesDamaged, checksumBlindRows);
  EXPECT_GT(writesDone, 0) << "the noise is so strong that nothing could be shown";
  EXPECT_GT(transfersFailed, 0) << "the noise never made a transfer fail, so the test shows nothing";
}

// Every line a download over the noisy line shows is a header line, a true entry or the end;
// a download that does not reach the end says so.
TEST_F(NoisyLine, AHistoryDownloadShowsOnlyTrueLinesAndEndsOrTellsWhy) {
  const std::vector<sim::HistoryEntry> entries = sim::GenerateHistory(300);
  port.controller().SetHistory(entries);
  std::set<QString> trueLines{QStringLiteral("Koniec historii")};
  const std::optional<HistoryHeader> header =
      DecodeHistoryHeader({0x60, 0x09}, now);  // 2400 bytes: 300 entries
  for (const std::string& line : header->lines) {
    trueLines.insert(QString::fromStdString(line));
  }
  for (const sim::HistoryEntry& entry : entries) {
    if (const auto decoded = DecodeHistoryEntry(Bytes(entry.begin(), entry.end()))) {
      trueLines.insert(QString::fromStdString(HistoryViewLine(*decoded).text));
    }
  }
  auto* view = Find<QTextEdit>("trm");
  int ended = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CleanLine();
    ASSERT_TRUE(LogIn());
    Noise(100 + seed);
    const std::size_t from = services.boxes.size();
    QTest::mouseClick(Find("ButtonPobierz"), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
          return view->document()->lastBlock().text() == QStringLiteral("Koniec historii") ||
                 services.boxes.size() > from;
        },
        30000))
        << "the download neither ended nor said why";
    if (services.boxes.size() > from) {
      EXPECT_EQ(BoxesSince(from), QStringList{kNoReply});
    } else {
      ++ended;
    }
    for (const QString& line : ViewLines(*view)) {
      EXPECT_TRUE(trueLines.contains(line)) << "a damaged line was shown: " << line.toStdString();
    }
  }
  std::printf("noisy line: %d of 4 history downloads reached the end\n", ended);
}

}  // namespace
}  // namespace kr4::testing
