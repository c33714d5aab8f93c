// Every window of the program on a desktop whose window manager frames it with a border and
// a title bar, which the offscreen platform has not. ctest runs these tests through
// tests/run-with-window-manager.sh (Xvfb and openbox) on a 1366 x 768 screen, on a
// 1920 x 1080 screen at 150 % and on a 1366 x 768 screen at 150 %; on a platform without a
// window manager no frame comes, so ctest does not run them there.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWindow>
#include <functional>
#include <optional>

#include "core/history_log.h"
#include "history_fixture.h"
#include "list_dialog_script.h"
#include "modal_script.h"
#include "test_screen.h"
#include "ui/configuration/backups_window.h"
#include "ui/configuration/differences_window.h"
#include "ui/firmware/firmware_window.h"
#include "ui/history/history_chart_window.h"
#include "ui/live/live_status_window.h"
#include "ui/main_window/about_window.h"
#include "ui/session/new_password_window.h"
#include "ui/session/port_list_window.h"
#include "ui/traffic/traffic_log_window.h"

namespace kr4::testing {
namespace {

QRect Desktop(const QWidget& window) { return window.screen()->availableGeometry(); }

std::string Describe(const QRect& rect) {
  return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " +
         std::to_string(rect.x()) + "," + std::to_string(rect.y());
}

// The window with its frame, title bar included, as the window system last told it. The
// widget's own frameGeometry() keeps the frame it saw at its last move, which may be from
// before the window manager framed it.
QRect Framed(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

// Qt knows the frame once the window manager has put the window into it and said how wide it
// is; until then the frame is the bare window.
::testing::AssertionResult WaitForFrame(QWidget& window) {
  if (!QTest::qWaitForWindowExposed(&window, 10000)) {
    return ::testing::AssertionFailure() << window.windowTitle().toStdString() << " was not shown";
  }
  if (!QTest::qWaitFor([&] { return Framed(window) != window.windowHandle()->geometry(); }, 10000)) {
    return ::testing::AssertionFailure() << "no window manager framed " << window.windowTitle().toStdString();
  }
  return ::testing::AssertionSuccess();
}

// A control scrolled inside a scroll area is reached through the area's viewport.
const QWidget& ReachedThrough(const QWidget& control, const QWidget& window) {
  const QWidget* reached = &control;
  for (const QWidget* inner = &control; inner != &window; inner = inner->parentWidget()) {
    const auto* scroll = qobject_cast<const QAbstractScrollArea*>(inner->parentWidget());
    if (scroll != nullptr && scroll->viewport() == inner) {
      reached = inner;
    }
  }
  return *reached;
}

bool OperatorUses(const QWidget& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
         qobject_cast<const QMenuBar*>(&widget) != nullptr ||
         qobject_cast<const QStatusBar*>(&widget) != nullptr || (widget.focusPolicy() & Qt::ClickFocus) != 0;
}

// Every control the operator clicks, types into or reads off (the buttons, the fields, the
// menu bar, the status line), where it lies wholly inside the window and the desktop.
std::vector<std::string> ControlsOutOfReach(const QWidget& window) {
  const QRect desktop = Desktop(window);
  const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
  std::vector<std::string> out;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible() || control->isWindow() || !OperatorUses(*control)) continue;
    const QWidget& reached = ReachedThrough(*control, window);
    const QRect place(reached.mapToGlobal(QPoint(0, 0)), reached.size());
    if (!desktop.contains(place) || !inside.contains(place)) {
      const auto* button = qobject_cast<const QAbstractButton*>(control);
      out.push_back(control->objectName().toStdString() + " " + control->metaObject()->className() +
                    (button != nullptr ? " \"" + button->text().toStdString() + "\"" : "") + " " +
                    Describe(place));
    }
  }
  return out;
}

// The whole frame, title bar included, on the desktop, and every control within reach. The
// window may still be moving into place once its frame is known, so this waits a little for
// it to get there.
void ExpectFramedOnTheDesktop(QWidget& window) {
  ASSERT_TRUE(WaitForFrame(window));
  const QRect desktop = Desktop(window);
  const bool onDesktop = QTest::qWaitFor(
      [&] { return desktop.contains(Framed(window)) && ControlsOutOfReach(window).empty(); }, 3000);
  std::string out;
  for (const std::string& control : ControlsOutOfReach(window)) out += "\n  out of reach: " + control;
  EXPECT_TRUE(onDesktop) << window.windowTitle().toStdString() << ": frame " << Describe(Framed(window))
                         << ", desktop " << Describe(desktop) << out;
}

// A place and size as QWidget::saveGeometry keeps them for a window that stood there.
QByteArray GeometryOf(const QRect& place) {
  QWidget stood;
  stood.setGeometry(place);
  return stood.saveGeometry();
}

sim::HistoryEntry Reading(int hour, int minute, std::uint16_t reading) {
  return {24,
          0x43,
          5,
          static_cast<std::uint8_t>(hour),
          static_cast<std::uint8_t>(minute),
          0,
          static_cast<std::uint8_t>(reading & 0xFF),
          static_cast<std::uint8_t>(reading >> 8)};
}

class FramedWindowTest : public HistoryTest {
 public:
  // For the tables of cases below, which open the windows as the operator does.
  using HistoryTest::Download;
  using HistoryTest::Find;
  using HistoryTest::Login;
  using HistoryTest::port;
  using HistoryTest::services;
  using HistoryTest::window;

 protected:
  void ShowMainWindow() {
    window->show();
    ASSERT_TRUE(WaitForFrame(*window));
  }

  QRect desktop() const { return Desktop(*window); }
};

// The main window at its first start and at later ones, from the place the settings kept.
struct MainWindowStart {
  const char* name;
  // The place a former run saved, given this desktop; none at the first start.
  std::function<std::optional<QRect>(const QRect& desktop)> saved;
};

void PrintTo(const MainWindowStart& start, std::ostream* out) { *out << start.name; }

class FramedMainWindow : public FramedWindowTest, public ::testing::WithParamInterface<MainWindowStart> {};

TEST_P(FramedMainWindow, StandsWhollyOnTheDesktop) {
  if (const std::optional<QRect> saved = GetParam().saved(desktop())) {
    window.reset();
    ProgramSettings().SetWindowGeometry(GeometryOf(*saved));
    CreateWindow();
  }
  window->show();
  ExpectTheScreenAskedFor(*window->screen());
  ExpectFramedOnTheDesktop(*window);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FramedMainWindow,
    ::testing::Values(MainWindowStart{"First", [](const QRect&) { return std::nullopt; }},
                      // Saved on a taller screen, or stretched there beyond this one's height.
                      MainWindowStart{"SavedTallerThanTheScreen",
                                      [](const QRect& desktop) {
                                        return QRect(desktop.left() + 40, desktop.top() + 30,
                                                     desktop.width() * 3 / 4, desktop.height() + 200);
                                      }},
                      // Saved at the bottom right of a bigger screen.
                      MainWindowStart{"SavedOnABiggerScreen",
                                      [](const QRect& desktop) {
                                        return QRect(desktop.right() - 300, desktop.bottom() - 200,
                                                     desktop.width() + 100, desktop.height() + 100);
                                      }},
                      // Saved with its title bar dragged above the top of the screen.
                      MainWindowStart{"SavedAboveTheScreen",
                                      [](const QRect& desktop) {
                                        return QRect(desktop.left() + 60, desktop.top() - 80,
                                                     desktop.width() / 2, desktop.height() / 2);
                                      }}),
    [](const ::testing::TestParamInfo<MainWindowStart>& start) { return std::string(start.param.name); });

TEST_F(FramedWindowTest, TheMainWindowOpensWhereTheLastRunLeftIt) {
  ShowMainWindow();
  ExpectFramedOnTheDesktop(*window);
  const QRect left = Framed(*window);
  window->close();
  window.reset();

  CreateWindow();
  window->show();
  ExpectFramedOnTheDesktop(*window);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Framed(*window) == left; }, 3000))
      << Describe(Framed(*window)) << ", left " << Describe(left);
}

// The main window's content area: it scrolls only where the desktop has no room.
QScrollArea& ContentArea(QMainWindow& window) { return *qobject_cast<QScrollArea*>(window.centralWidget()); }

// Shown, and wholly inside the window, the desktop and the part of the content not scrolled away.
::testing::AssertionResult InSight(QMainWindow& window, const QWidget& control) {
  const QWidget& viewport = *ContentArea(window).viewport();
  const QRect place(control.mapToGlobal(QPoint(0, 0)), control.size());
  const QRect seen(viewport.mapToGlobal(QPoint(0, 0)), viewport.size());
  if (!control.isVisible() || !Desktop(window).contains(place) || !seen.contains(place)) {
    return ::testing::AssertionFailure() << control.objectName().toStdString() << " " << Describe(place)
                                         << " out of sight of " << Describe(seen);
  }
  return ::testing::AssertionSuccess();
}

// The whole screen, frames and title bars included, into KR4_LAYOUT_SHOTS when it is set.
void SaveScreenIfAsked(QWidget& window, const char* name) {
  const QByteArray folder = qgetenv("KR4_LAYOUT_SHOTS");
  if (!folder.isEmpty()) {
    QCoreApplication::processEvents();
    window.screen()->grabWindow(0).save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(name) + ".png"));
  }
}

// On the commonest laptop screen, 1366 x 768, and any larger one at this scale, the window
// needs no scrolling; a transfer's progress shows beside the connection bar and the history
// gauge under the view, all in sight while they move. Smaller desktops (a higher scale) may
// scroll; the other tests keep every control in reach there.
TEST_F(FramedWindowTest, TheMainWindowFitsUnscrolledAndShowsEveryTransfersProgress) {
  ShowMainWindow();
  ExpectTheScreenAskedFor(*window->screen());
  ExpectFramedOnTheDesktop(*window);
  if (desktop().width() < 1366 || desktop().height() < 768) {
    GTEST_SKIP() << "a desktop of " << Describe(desktop()) << " may scroll";
  }
  const QScrollArea& area = ContentArea(*window);
  // The window may still be taking its final size from the window manager.
  const auto scrolls = [&area] {
    return area.verticalScrollBar()->isVisible() || area.horizontalScrollBar()->isVisible();
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return !scrolls(); }, 3000)) << "scrolls: window " << Describe(Framed(*window));

  Login();
  const QRect before = Framed(*window);
  // A read and a write, each checked at a request in its middle (code 16 reads a text, 17
  // writes it).
  const auto checkInTheMiddle = [&](std::uint8_t code, const char* shot, int& checked) {
    port.onWrite = [&, code, shot](const Bytes& frame) {
      if (frame[1] != code) return;
      EXPECT_TRUE(InSight(*window, *Find("Panel_bar")));
      EXPECT_TRUE(InSight(*window, *Find("Bar")));
      EXPECT_TRUE(InSight(*window, *Find("PanelKomunikacji")));
      EXPECT_FALSE(scrolls()) << "the progress made the window scroll";
      EXPECT_EQ(Framed(*window), before) << "the progress moved the window";
      if (checked++ == 0) SaveScreenIfAsked(*window, shot);
    };
  };
  int checkedRead = 0;
  checkInTheMiddle(16, "main-window-reading", checkedRead);
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  EXPECT_GE(checkedRead, 1) << "the read did not run";
  int checkedWrite = 0;
  checkInTheMiddle(17, "main-window-writing", checkedWrite);
  services.dialogScripts = {Press("Confirm", nullptr)};
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
  EXPECT_GE(checkedWrite, 1) << "the write did not run";
  port.onWrite = nullptr;

  port.controller().SetHistory(sim::GenerateHistory(400));
  ClickStart();
  // Held part of the way, so that the gauge has moved.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Gauge()->position() >= 100 * 8; }, 10000));
  port.HoldAnswers(true);
  ASSERT_TRUE(window->session().InActivity(WindowState::kDownloading));
  EXPECT_TRUE(InSight(*window, *Gauge()));
  EXPECT_TRUE(InSight(*window, *Find("ButtonSTOP")));
  EXPECT_TRUE(InSight(*window, *Find("PanelKomunikacji")));
  SaveScreenIfAsked(*window, "main-window-downloading");
  port.HoldAnswers(false);
}

// Every other window, opened as the operator opens it over the main window, or as its
// controller builds it. `check` gets the window once it is shown.
struct OtherWindow {
  const char* name;
  std::function<void(FramedWindowTest& test, const std::function<void(QWidget&)>& check)> open;
};

void PrintTo(const OtherWindow& window, std::ostream* out) { *out << window.name; }

class FramedOtherWindow : public FramedWindowTest, public ::testing::WithParamInterface<OtherWindow> {};

TEST_P(FramedOtherWindow, StandsWhollyOnTheDesktop) {
  ShowMainWindow();
  ExpectTheScreenAskedFor(*window->screen());
  bool checked = false;
  GetParam().open(*this, [&checked](QWidget& opened) {
    ExpectFramedOnTheDesktop(opened);
    checked = true;
  });
  EXPECT_TRUE(checked) << GetParam().name << " did not open";
}

template <typename Dialog>
std::function<void(Dialog&)> Checking(const std::function<void(QWidget&)>& check) {
  return [check](Dialog& dialog) { check(dialog); };
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FramedOtherWindow,
    ::testing::Values(OtherWindow{"About",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    OnNextModalDialog<AboutWindow>(Checking<AboutWindow>(check));
                                    test.Find<QAction>("Oprogramie1")->trigger();
                                  }},
                      OtherWindow{"NewPassword",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    test.Login();
                                    OnNextModalDialog<NewPasswordWindow>(Checking<NewPasswordWindow>(check));
                                    QTest::mouseClick(test.Find("Button_zmiana_hasla"), Qt::LeftButton);
                                  }},
                      // The update window widens with the path of the chosen file.
                      OtherWindow{"Firmware",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    test.Login();
                                    OnNextModalDialog<FirmwareWindow>([&test, check](FirmwareWindow& boot) {
                                      test.services.AnswerFileDialog(
                                          "/home/serwis/oprogramowanie/sterowniki/KR-4/wersja-2.0/"
                                          "kr4-firmware-2.0-poprawka-3.kfw");
                                      QTest::mouseClick(boot.controls().Button1, Qt::LeftButton);
                                      check(boot);
                                    });
                                    QTest::mouseClick(test.Find("ButtonFirmware"), Qt::LeftButton);
                                  }},
                      OtherWindow{"PortList",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    QTest::mouseClick(test.Find("ButtonCOM"), Qt::LeftButton);
                                    check(test.window->portListWindow());
                                  }},
                      OtherWindow{
                          "Differences",
                          [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                            std::vector<ValueDifference> rows;
                            for (const char* name :
                                 {"Telefon nr. 1", "Telefon nr. 2", "Telefon nr. 3", "Telefon nr. 4", "Brak",
                                  "Powrót", "Wysoka", "Niska", "Norma", "Rozład.", "Naład.",
                                  "Zapytanie o stan", "Limit SMS", "Min / Max"}) {
                              rows.push_back({3, name, "Brak zasilania 230V", "Brak zasilania – żółć ĄĘŚ"});
                            }
                            DifferencesWindow differences(*test.window, BeforeWriteContent(rows, {3}));
                            differences.show();
                            check(differences);
                          }},
                      OtherWindow{"Backups",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    const QString folder = test.window->configuration().backups().Folder();
                                    ASSERT_TRUE(QDir().mkpath(folder));
                                    for (int day = 1; day <= 28; ++day) {
                                      QFile file(QDir(folder).filePath(
                                          QStringLiteral("2024-02-%1_09-15-30_zapis_2.0.kcf")
                                              .arg(day, 2, 10, QLatin1Char('0'))));
                                      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                    }
                                    BackupsWindow backups(*test.window,
                                                          test.window->configuration().backups());
                                    backups.show();
                                    check(backups);
                                  }},
                      OtherWindow{"TrafficLog",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    test.Login();
                                    test.Find<QAction>("DziennikTransmisji1")->trigger();
                                    auto* log = test.window->findChild<TrafficLogWindow*>();
                                    ASSERT_NE(log, nullptr);
                                    check(*log);
                                  }},
                      OtherWindow{"LiveStatus",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    test.Login();
                                    QTest::mouseClick(test.Find("ButtonStanNaZywo"), Qt::LeftButton);
                                    ASSERT_NE(test.window->liveStatusWindow(), nullptr);
                                    ASSERT_TRUE(QTest::qWaitFor(
                                        [&] { return test.window->liveStatus().Record().Samples().size() >= 2; },
                                        5000));
                                    check(*test.window->liveStatusWindow());
                                  }},
                      OtherWindow{"HistoryChart",
                                  [](FramedWindowTest& test, const std::function<void(QWidget&)>& check) {
                                    test.port.controller().SetHistory({Reading(6, 0, 300), Reading(7, 0, 410),
                                                                       Reading(8, 0, 205),
                                                                       Reading(9, 0, 250)});
                                    test.Login();
                                    test.Download();
                                    QTest::mouseClick(test.Find("ButtonWykres"), Qt::LeftButton);
                                    const QList<HistoryChartWindow*> charts =
                                        test.window->findChildren<HistoryChartWindow*>();
                                    ASSERT_EQ(charts.size(), 1);
                                    check(*charts.front());
                                  }}),
    [](const ::testing::TestParamInfo<OtherWindow>& window) { return std::string(window.param.name); });

}  // namespace
}  // namespace kr4::testing
