#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "main_window_fixture.h"
#include "modal_script.h"
#include "test_screen.h"
#include "ui/firmware/firmware_window.h"
#include "ui/live/live_status_window.h"
#include "ui/main_window/about_window.h"
#include "ui/session/new_password_window.h"
#include "ui/session/port_list_window.h"

// The windows on the screen the offscreen platform was given. ctest runs these tests on a
// 1366 x 768 laptop screen and on a 1920 x 1080 screen at 150 %, naming it in
// KR4_TEST_SCREEN; run alone they use the platform's default screen.
namespace kr4::testing {
namespace {

// The operator sees the whole control in the scroll area's viewport, or as much of it as
// the viewport can show.
bool InSight(const QScrollArea& scroll, const QWidget& control) {
  const QRect placed(control.mapTo(scroll.viewport(), QPoint(0, 0)), control.size());
  const QRect seen = placed.intersected(scroll.viewport()->rect());
  const QSize room = placed.size().boundedTo(scroll.viewport()->size());
  return seen.width() >= room.width() && seen.height() >= room.height();
}

class ScreenFit : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    desktop = window->screen()->availableGeometry();
  }

  QScrollArea& Scroll() { return *qobject_cast<QScrollArea*>(window->centralWidget()); }

  QRect desktop;
};

TEST_F(ScreenFit, TheMainWindowFitsTheDesktopAndScrollsOnlyWhereItMust) {
  ExpectTheScreenAskedFor(*window->screen());
  EXPECT_TRUE(desktop.contains(window->frameGeometry()))
      << "window " << window->frameGeometry().width() << "x" << window->frameGeometry().height();

  // The content keeps the size its layout needs, so nothing in it is squeezed or moved.
  const QWidget& content = *Scroll().widget();
  EXPECT_GE(content.width(), content.minimumSizeHint().width());
  EXPECT_GE(content.height(), content.minimumSizeHint().height());

  // A scroll bar shows only where the window already takes all the desktop it can: the
  // desktop less a title bar, a few lines of text high at most.
  const int slack = 3 * window->fontMetrics().height();
  if (Scroll().verticalScrollBar()->isVisible()) {
    EXPECT_GE(window->frameGeometry().height(), desktop.height() - slack);
  } else {
    EXPECT_GE(Scroll().viewport()->height(), content.minimumSizeHint().height());
  }
  if (Scroll().horizontalScrollBar()->isVisible()) {
    EXPECT_GE(window->frameGeometry().width(), desktop.width() - slack);
  } else {
    EXPECT_GE(Scroll().viewport()->width(), content.minimumSizeHint().width());
  }
}

TEST_F(ScreenFit, EveryControlComesIntoSightWhenItTakesTheFocus) {
  Login();
  QWidget* first = Find("Button_rozlacz");  // the first control a logged-in window lets Tab reach
  first->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), first);
  int visited = 0;
  do {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(InSight(Scroll(), *focused)) << focused->objectName().toStdString();
    QTest::keyClick(focused, Qt::Key_Tab);
    ++visited;
  } while (QApplication::focusWidget() != first && visited < 100);
  EXPECT_GT(visited, 30) << "Tab did not go round the window";

  // A transfer's progress comes into sight when it starts, wherever the window is scrolled.
  Scroll().verticalScrollBar()->setValue(0);
  QWidget* progress = Find("Panel_bar");
  progress->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return InSight(Scroll(), *progress); }, 2000));
  EXPECT_TRUE(desktop.contains(window->frameGeometry())) << "the window grew off the desktop";
}

TEST_F(ScreenFit, EveryDialogFitsTheDesktop) {
  Login();
  std::vector<std::pair<QString, QRect>> dialogs;
  const auto record = [&](QDialog& dialog) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialogs.emplace_back(dialog.windowTitle(), dialog.frameGeometry());
  };
  OnNextModalDialog<AboutWindow>(record);
  Find<QAction>("Oprogramie1")->trigger();
  OnNextModalDialog<NewPasswordWindow>(record);
  QTest::mouseClick(Find("Button_zmiana_hasla"), Qt::LeftButton);
  // The update window grows with the path of the chosen file.
  OnNextModalDialog<FirmwareWindow>([&](FirmwareWindow& boot) {
    services.AnswerFileDialog(
        "/home/serwis/oprogramowanie/sterowniki/KR-4/wersja-2.0/kr4-firmware-2.0-poprawka-3.kfw");
    QTest::mouseClick(boot.controls().Button1, Qt::LeftButton);
    QCoreApplication::processEvents();
    record(boot);
  });
  QTest::mouseClick(Find("ButtonFirmware"), Qt::LeftButton);
  QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton);
  record(window->portListWindow());
  QTest::mouseClick(Find("ButtonStanNaZywo"), Qt::LeftButton);
  ASSERT_NE(window->liveStatusWindow(), nullptr);
  record(*window->liveStatusWindow());

  ASSERT_EQ(dialogs.size(), 5u);
  for (const auto& [title, frame] : dialogs) {
    EXPECT_TRUE(desktop.contains(frame)) << title.toStdString() << " at " << frame.x() << "," << frame.y()
                                         << " " << frame.width() << "x" << frame.height();
  }
}

}  // namespace
}  // namespace kr4::testing
