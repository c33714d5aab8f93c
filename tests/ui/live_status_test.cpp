#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <string>
#include <utility>
#include <vector>

#include "core/status_script.h"
#include "live/status_changes.h"
#include "main_window_fixture.h"
#include "pdf_text.h"
#include "ui/common/utf8_text.h"
#include "ui/history/history_chart_view.h"
#include "ui/live/live_status_window.h"

namespace kr4::testing {
namespace {

// Every field the simulator moves on its own is held from the first reply, so that only the
// script's changes happen: the supply lost and back, an SMS sent, the temperature over the
// maximum, the modem registering anew, the signal lost.
constexpr const char* kScript =
    "1 supply=264 battery=222 temperature=240 state=3 events=0 stage=19 signal=15 sms=0 calls=0\n"
    "3 supply=150 supply-missing=1\n"
    "5 supply=264 supply-missing=0\n"
    "6 sms=+1\n"
    "7 temperature=300 state=2\n"
    "8 stage=11\n"
    "9 stage=19\n"
    "10 signal=99\n";
constexpr std::size_t kScriptedReplies = 11;

sim::ControllerOptions Scripted() {
  sim::ControllerOptions options;
  options.statusScript = sim::ParseStatusScript(kScript);
  return options;
}

// What the main window's fields showed at one reply.
struct Shown {
  QString supply;
  QString battery;
  QString temperature;
};

// "+4,9V" as the CSV's standard style writes it: "4.9".
QString AsCsv(QString shown) {
  return shown.remove(QLatin1Char('+')).remove(QLatin1Char('V')).replace(QLatin1Char(','), QLatin1Char('.'));
}

class LiveStatusTest : public MainWindowTest {
 protected:
  LiveStatusTest() : MainWindowTest(Scripted()) {}

  LiveStatusWindow& Open() {
    QTest::mouseClick(Find("ButtonStanNaZywo"), Qt::LeftButton);
    LiveStatusWindow* live = window->liveStatusWindow();
    EXPECT_NE(live, nullptr);
    return *live;
  }

  // Lets the poll run until the record holds `replies`, noting what the fields showed at each.
  void PollUntil(std::size_t replies) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->liveStatus().Record().Samples().size() >= replies; },
                                static_cast<int>(replies) * 2500));
  }

  void NoteShown() {
    QObject::connect(&window->liveStatus(), &LiveStatusController::ReplyRecorded, window.get(), [this] {
      shown.push_back({Text("AC230"), Text("Udc"), Text("Temp")});
    });
  }

  std::vector<Shown> shown;
  QTemporaryDir folder;
};

TEST_F(LiveStatusTest, ListsEachScriptedChangeOnceAtTheReplyThatFirstShowedItAndSavesEveryReplyAsShown) {
  NoteShown();
  Login();
  // The daily limits read, the SMS sent names its limit.
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  const QString smsLimit = Text("Edit_LimitSMS");
  LiveStatusWindow& live = Open();
  PollUntil(kScriptedReplies);
  QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->session().LoggedIn(); }, 5000));

  const StatusRecord& record = window->liveStatus().Record();
  // Replies are numbered from 0: the script's request n is reply n - 1.
  const std::vector<std::pair<std::uint64_t, StatusChangeKind>> expected{
      {2, StatusChangeKind::kSupplyLost}, {4, StatusChangeKind::kSupplyBack},
      {5, StatusChangeKind::kSmsSent},    {6, StatusChangeKind::kTemperatureState},
      {7, StatusChangeKind::kModemStage}, {8, StatusChangeKind::kModemStage},
      {9, StatusChangeKind::kSignalLost}};
  std::vector<std::pair<std::uint64_t, StatusChangeKind>> named;
  for (const NamedChange& change : record.Changes()) {
    named.emplace_back(change.replyNumber, change.change.kind);
  }
  EXPECT_EQ(named, expected);
  QListWidget* list = live.controls().ChangeList;
  ASSERT_EQ(static_cast<std::size_t>(list->count()), record.Changes().size());
  for (int row = 0; row < list->count(); ++row) {
    EXPECT_EQ(list->item(row)->text(), ChangeLine(record.Changes()[static_cast<std::size_t>(row)]));
  }
  EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("07:08:09  ")));
  EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("230V")));
  EXPECT_FALSE(live.controls().DroppedNote->isVisible());
  EXPECT_TRUE(FromUtf8(record.Changes()[2].change.text).endsWith(QStringLiteral("1 z ") + smsLimit))
      << record.Changes()[2].change.text;

  // The CSV: a header, then every reply in order, with the voltages and the temperature the
  // main window's fields showed at it.
  const QString csv = QDir(folder.path()).filePath("stan.csv");
  services.AnswerFileDialog(csv);
  QTest::mouseClick(live.controls().ButtonSaveCsv, Qt::LeftButton);
  ASSERT_FALSE(services.saveDialogs.empty());
  EXPECT_EQ(services.saveDialogs.back().fileName, QStringLiteral("Stan KR-4 90 2024-03-05 07.08.09"));
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList rows =
      QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(static_cast<std::size_t>(rows.size()), record.Samples().size() + 1);
  ASSERT_EQ(shown.size(), record.Samples().size());
  for (std::size_t reply = 0; reply < shown.size(); ++reply) {
    const QStringList fields = rows[static_cast<int>(reply + 1)].split(QLatin1Char(','));
    ASSERT_GE(fields.size(), 5) << rows[static_cast<int>(reply + 1)].toStdString();
    EXPECT_EQ(fields[2], AsCsv(shown[reply].supply)) << "reply " << reply;
    EXPECT_EQ(fields[3], AsCsv(shown[reply].battery)) << "reply " << reply;
    EXPECT_EQ(fields[4], AsCsv(shown[reply].temperature)) << "reply " << reply;
  }
  EXPECT_EQ(rows[3].split(QLatin1Char(','))[2], QStringLiteral("2.8"))
      << "the supply lost at the third reply";

  // The chart as a PNG, as shown; the printout has the chart and the list.
  const QString png = QDir(folder.path()).filePath("stan.png");
  services.AnswerFileDialog(png);
  QTest::mouseClick(live.controls().ButtonSavePng, Qt::LeftButton);
  const QImage saved(png);
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            live.View().grab().toImage().convertToFormat(QImage::Format_RGB32));
  services.printToPdf = QDir(folder.path()).filePath("stan.pdf");
  QTest::mouseClick(live.controls().ButtonPrint, Qt::LeftButton);
  const QString text = PdfText(*services.printToPdf);
  for (const QString& shownText :
       {QStringLiteral("Stan KR-4 na żywo"), QStringLiteral("Napięcie [V]"), QStringLiteral("Sygnał GSM"),
        QStringLiteral("Zmiany w sesji"), FromUtf8(record.Changes().back().change.text)}) {
    EXPECT_TRUE(text.contains(shownText)) << shownText.toStdString();
  }
  EXPECT_EQ(services.BoxTexts().mid(1), (QStringList{"Zapisano odczyty stanu", "Zapisano wykres"}));
}

// Drawn whole, the chart takes in each new reply; zoomed in, it stays where the operator put
// it, and the reset brings back the following.
TEST_F(LiveStatusTest, FollowsTheNewestReplyUntilZoomedIn) {
  Login();
  LiveStatusWindow& live = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&live));
  PollUntil(2);
  HistoryChartView& view = live.View();
  EXPECT_EQ(view.Zoom().Visible(), view.Chart().whole);
  const std::size_t before = window->liveStatus().Record().Samples().size();
  const ChartRange zoomed = [&] {
    const QPointF middle = view.PlotArea().center();
    QWheelEvent wheel(middle, view.mapToGlobal(middle), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    return view.Zoom().Visible();
  }();
  ASSERT_NE(zoomed, view.Chart().whole);
  PollUntil(before + 1);
  EXPECT_EQ(view.Zoom().Visible(), zoomed) << "zoomed in, the chart stays";
  QTest::mouseClick(live.controls().ButtonResetZoom, Qt::LeftButton);
  PollUntil(before + 2);
  EXPECT_EQ(view.Zoom().Visible(), view.Chart().whole) << "reset, it follows again";
  const std::vector<ChartPoint>& supply = view.Chart().axes.front().lines.front().points;
  ASSERT_EQ(supply.size(), window->liveStatus().Record().Samples().size());
  EXPECT_GE(view.Zoom().Visible().right, supply.back().seconds) << "the newest reply in sight";
}

// The button beside "Stan KR-4" and the menu's item open the one window, by mouse and by
// keyboard; a new login starts it over with the new session's replies.
TEST_F(LiveStatusTest, OpensFromTheButtonAndTheMenuByKeyboardAndStartsOverAtTheNextLogin) {
  auto* button = Find<QPushButton>("ButtonStanNaZywo");
  ASSERT_TRUE(button->focusPolicy() & Qt::TabFocus);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  LiveStatusWindow* live = window->liveStatusWindow();
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->isVisible());
  EXPECT_TRUE(live->controls().NoReplies->isVisible()) << "no session yet";
  EXPECT_FALSE(live->controls().ButtonSaveCsv->isEnabled());
  live->close();
  auto* item = Find<QAction>("StanNaZywo1");
  EXPECT_TRUE(item->text().contains(QLatin1Char('&'))) << "a mnemonic";
  item->trigger();
  EXPECT_EQ(window->liveStatusWindow(), live);
  EXPECT_TRUE(live->isVisible());

  Login();
  PollUntil(4);
  EXPECT_TRUE(live->View().isVisible());
  EXPECT_TRUE(live->controls().ButtonSaveCsv->isEnabled());
  QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->session().LoggedIn(); }, 5000));
  const std::size_t firstSession = window->liveStatus().Record().Samples().size();
  EXPECT_EQ(live->controls().ChangeList->count(), 1) << "the supply lost at the third reply";
  Login();
  EXPECT_LE(window->liveStatus().Record().Samples().size(), 1u) << "a new record";
  EXPECT_EQ(live->controls().ChangeList->count(), 0);
  EXPECT_GE(firstSession, 4u);
}

}  // namespace
}  // namespace kr4::testing
