/*
 * Drives the main window through a session on the line, from the choice of a port to login, status
 * polling, device commands and logout, with a simulated controller at the other end. Clicks go in
 * through the widgets; results are read from the fields, the frames the port took and the boxes
 * the scripted services recorded. The controller's answers arrive while the event loop runs, so a
 * test waits for an outcome that needs one. Faults and port lists must be in place before the step
 * they are to affect.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "link/frames.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/text_colour.h"
#include "shown_text_colour.h"
#include "ui/main_window/about_window.h"
#include "ui/session/port_list_window.h"

namespace kr4::testing {
namespace {

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

using Session = MainWindowTest;

TEST_F(Session, StartsWithoutPortsWithAnEmptyListAndConnectDisabled) {
  ports.ports = std::vector<PortListSource::Value>{};
  CreateWindow();
  EXPECT_EQ(Find<QComboBox>("ComCombo")->count(), 0);
  EXPECT_FALSE(Find("Button_polacz")->isEnabled());
  EXPECT_EQ(Text("Edit_status"), "ROZŁĄCZONY");
  EXPECT_EQ(Colour("Edit_status"), kRed);
  EXPECT_EQ(Text("Edit_logon"), "WYLOGOWANY");
  // "POŁĄCZ" with nothing chosen and the port closed does nothing.
  QMetaObject::invokeMethod(Find<QPushButton>("Button_polacz"), "click");
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(Session, ListsTwoPortsChoosesTheFirstAndKeepsALoggedInSessionOnItsPort) {
  // The first field of a value is the short name, the second the path. The combo box and the port
  // go by the path; the port list window below shows both.
  ports.ports = std::vector<PortListSource::Value>{{"ttyUSB0", "/dev/ttyUSB0"}, {"kr4-sim-1", "/dev/pts/7"}};
  CreateWindow();
  auto* combo = Find<QComboBox>("ComCombo");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(port.PortName(), "/dev/ttyUSB0");
  EXPECT_TRUE(Find("Button_polacz")->isEnabled());
  EXPECT_EQ(port.Baud(), 4800);

  // Logged in, the session stays with the controller that accepted the code: neither the
  // list nor the port list window's own refresh moves it, and nothing goes to another port.
  Login();
  EXPECT_FALSE(combo->isEnabled());
  EXPECT_FALSE(Find("ButtonCOM")->isEnabled());
  // setCurrentIndex works on a disabled list too, and Qt emits activated only for a choice by the
  // user, so the test emits it itself. This stands for a pick that gets past the disabled list.
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  window->portListWindow().ShowFreshList();
  EXPECT_EQ(port.PortName(), "/dev/ttyUSB0");
  EXPECT_EQ(combo->currentText(), "/dev/ttyUSB0");
  // SimulatedPort notes a name at each successful opening, and SetPortName on an open port opens
  // it again. A single entry therefore shows that the port was not switched away and back in
  // between.
  EXPECT_EQ(port.OpenedNames(), (QStringList{"/dev/ttyUSB0"}));
  EXPECT_FALSE(Find("Button_polacz")->isEnabled());
  window->portListWindow().close();

  // Logged out, the port may change again; "COM ?" lists both side by side and keeps the
  // operator's choice.
  QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
  ASSERT_FALSE(window->session().LoggedIn());
  ASSERT_TRUE(combo->isEnabled());
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  EXPECT_EQ(port.PortName(), "/dev/pts/7");
  QTest::mouseClick(Find("ButtonCOM"), Qt::LeftButton);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(port.PortName(), "/dev/pts/7");
  const auto& list = window->portListWindow().controls();
  EXPECT_TRUE(window->portListWindow().isVisible());
  EXPECT_EQ(list.PortyCom->toPlainText(), "/dev/ttyUSB0\n/dev/pts/7");
  EXPECT_EQ(list.DevCom->toPlainText(), "ttyUSB0\nkr4-sim-1");
}

// --port NAME: a listed port is chosen as if picked in the list; any other name is reported
// and the list keeps its own choice.
TEST_F(Session, APortNamedAtStartIsChosenWhenListedAndReportedWhenNot) {
  using Ports = std::vector<PortListSource::Value>;
  struct Case {
    const char* what;
    Ports listed;
    QString named;
    // -1 is QComboBox's index for no current item, as in an empty list; 0 is the first port, the
    // list's own choice.
    int chosenIndex;
    bool reported;
  };
  const Ports two{{"ttyUSB0", "/dev/ttyUSB0"}, {"kr4-sim-1", "/dev/pts/7"}};
  const Case cases[] = {
      {"no ports", Ports{}, "/dev/pts/7", -1, true},
      {"not listed", two, "COM9", 0, true},
      {"listed", two, "/dev/pts/7", 1, false},
  };
  for (const Case& c : cases) {
    ports.ports = c.listed;
    services.boxes.clear();
    CreateWindow();
    window->session().ports().ChooseStartPort(c.named);
    auto* list = Find<QComboBox>("ComCombo");
    EXPECT_EQ(list->currentIndex(), c.chosenIndex) << c.what;
    if (c.chosenIndex >= 0) {
      EXPECT_EQ(port.PortName(), list->itemText(c.chosenIndex)) << c.what;
    }
    const QStringList warning{"Portu " + c.named + " nie ma na liście portów.\nWybierz port z listy."};
    EXPECT_EQ(services.BoxTexts(), c.reported ? warning : QStringList{}) << c.what;
    EXPECT_EQ(Find("Button_polacz")->isEnabled(), c.chosenIndex >= 0) << c.what;
  }
  // POŁĄCZ opens the port the last case chose.
  Login();
  // One opening for three windows: choosing a port only sets its name, which is noted on Open. The
  // path expected here needs the listed name to be the last case.
  EXPECT_EQ(port.OpenedNames(), QStringList{"/dev/pts/7"});
}

// A name of any length or with line breaks would make the warning grow past the screen: it
// shows the name's start and end on one line, 60 characters in all.
TEST_F(Session, APortNamedAtStartShowsOnOneShortLineInTheWarning) {
  struct Case {
    const char* what;
    QString named;
    QString shown;
  };
  // The long name keeps its first 30 characters, the 22 up to "usb-" and 8 letters, and its last
  // 29, 18 letters and the 11 of "-if00-port0". With the ellipsis as one character that makes 30 +
  // 1 + 29 = 60. The second name has only 13 characters and is not cut; each of its five line
  // breaks becomes one question mark.
  const Case cases[] = {
      {"long", "/dev/serial/by-id/usb-" + QString(500, 'a') + "-if00-port0",
       "/dev/serial/by-id/usb-" + QString(8, 'a') + "…" + QString(18, 'a') + "-if00-port0"},
      {"line breaks", "COM9\n\n\n\n\nCOM8", "COM9?????COM8"},
  };
  for (const Case& c : cases) {
    services.boxes.clear();
    window->session().ports().ChooseStartPort(c.named);
    EXPECT_EQ(services.BoxTexts(),
              QStringList{"Portu " + c.shown + " nie ma na liście portów.\nWybierz port z listy."})
        << c.what;
  }
}

TEST_F(Session, LoginShowsTheLoggedInLookAndThePollFillsTheStatus) {
  Login();
  EXPECT_EQ(port.Written().front(), BuildRequestFrame(1, AsciiBytes("5816")));
  // SimulatedPort starts with DTR off and RTS on, the reverse of what is expected here, so both
  // checks fail unless the program sets the lines itself.
  EXPECT_TRUE(port.Dtr());
  EXPECT_FALSE(port.Rts());
  EXPECT_EQ(Text("Edit_status"), "POŁĄCZONY");
  EXPECT_EQ(Colour("Edit_status"), kLime);
  EXPECT_EQ(Text("Edit_logon"), "ZALOGOWANY");
  EXPECT_EQ(Colour("Edit_logon"), kLime);
  EXPECT_FALSE(Find("Edit_haslo")->isEnabled());
  EXPECT_FALSE(Find("Button_polacz")->isEnabled());
  for (const char* name : {"Button_zmiana_hasla", "ButtonRestart", "ButtonResetlimit", "ButtonCzas",
                           "ButtonPobierz", "ButtonKasuj", "Icon_get", "Icon_put", "Button_rozlacz"}) {
    EXPECT_TRUE(Find(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Find("ButtonSTOP")->isEnabled());
  EXPECT_TRUE(Find<QAction>("Pobierz1")->isEnabled());
  auto* version = Find<QLabel>("TextWersja");
  EXPECT_EQ(version->text(), "KR-4 v 2.0");
  EXPECT_EQ(testing::ShownTextColour(version), QColor(Qt::black));

  ASSERT_TRUE(QTest::qWaitFor([this] { return !Text("Temp").isEmpty(); }, 5000)) << "no status poll";
  EXPECT_TRUE(Text("AC230").endsWith("V"));
  EXPECT_TRUE(Text("Udc").endsWith("V"));
  EXPECT_TRUE(Find<QLabel>("LabelZd")->text().startsWith("Zd: "));
  EXPECT_TRUE(Find<QLabel>("LabelSMS")->text().endsWith(" z"));
  EXPECT_TRUE(Find<QLabel>("LabelVoice")->text().endsWith(" z"));
  EXPECT_TRUE(Find<QStatusBar>("StatusBar")->isVisibleTo(window.get()));
  // Start, code 80 (hex 50), length 1, one data byte, then the sum of the bytes before it: 4D + 50
  // + 01 + 47 = E5.
  const Bytes statusRequest{0x4D, 0x50, 0x01, 0x47, 0xE5};
  EXPECT_EQ(port.Written().back(), statusRequest);
}

TEST_F(Session, RefusedPasswordKeepsThePortOpenAndConnected) {
  sim::Faults faults;
  faults.refusePassword = true;
  port.controller().SetFaults(faults);
  QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !services.boxes.empty(); }, 10000));
  EXPECT_EQ(services.BoxTexts(), QStringList{"Błędne hasło"});
  EXPECT_EQ(services.beeps, 1);
  // Connection and login are separate states: a refused code leaves the port open and the status
  // field connected, with only the login missing.
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(Text("Edit_status"), "POŁĄCZONY");
  EXPECT_EQ(Text("Edit_logon"), "WYLOGOWANY");
  EXPECT_FALSE(window->session().LoggedIn());
}

TEST_F(Session, UnopenablePortIsReportedAndStaysNotConnected) {
  // The fixture's port, /dev/pts/90, is not among the names that open, so Open throws
  // PortOpenError with kGone. The box is there when the click returns, without a wait.
  port.SetOpenableNames({"COM9"});
  QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);
  EXPECT_EQ(services.BoxTexts(),
            QStringList{"Port COM niedostępny\nPort /dev/pts/90 nie istnieje lub został odłączony."});
  EXPECT_EQ(services.beeps, 1);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(Text("Edit_status"), "ROZŁĄCZONY");
}

TEST_F(Session, LogoutThenLoginAgainWithoutReopeningThePort) {
  Login();
  QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !services.boxes.empty(); }, 10000));
  EXPECT_EQ(services.BoxTexts(), QStringList{"Wylogowano z KR-4"});
  EXPECT_EQ(Text("Edit_status"), "ROZŁĄCZONY");
  EXPECT_EQ(Text("Edit_logon"), "WYLOGOWANY");
  EXPECT_FALSE(Find("Button_rozlacz")->isEnabled());
  EXPECT_EQ(Find<QLabel>("TextWersja")->text(), "KR-4 v ...");
  EXPECT_EQ(testing::ShownTextColour(Find<QLabel>("TextWersja")), QColor(128, 128, 128));
  EXPECT_TRUE(port.IsOpen());

  Login();
  // Open returns early on an open port and notes no name, so a second entry would mean that the
  // port had been closed in between.
  EXPECT_EQ(port.OpenedNames().size(), 1);
}

class SilentController : public MainWindowTest {
 protected:
  SilentController() : MainWindowTest(Options()) {}
  // Static, because it runs to supply the base class's argument, before any part of the fixture is
  // built. With the fault in the options the controller is silent from the first frame on.
  static sim::ControllerOptions Options() {
    sim::ControllerOptions options;
    options.faults.silent = true;
    return options;
  }
};

TEST_F(SilentController, LoginWithoutAnswerReportsAndStaysConnected) {
  QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !services.boxes.empty(); }, 10000));
  EXPECT_EQ(services.BoxTexts(), QStringList{"Brak odpowiedzi z KR-4"});
  // Four frames go out unanswered before the window gives up, and the wait above has to outlast
  // them.
  EXPECT_EQ(port.Written().size(), 4U);
  EXPECT_EQ(Text("Edit_status"), "POŁĄCZONY");
  EXPECT_EQ(Text("Edit_logon"), "WYLOGOWANY");
}

TEST_F(Session, LostStatusReplyLogsOutSilently) {
  Login();
  // A first reply must have filled the fields, or the check at the end that Temp is empty again
  // would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Text("Temp").isEmpty(); }, 5000));
  const QString statusBefore = Text("Edit_status");
  sim::Faults faults;
  faults.silent = true;
  port.controller().SetFaults(faults);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->session().LoggedIn(); }, 12000));
  EXPECT_TRUE(services.boxes.empty());
  // The connection field keeps its text here, unlike after a logout with the button, which sets it
  // to disconnected.
  EXPECT_EQ(Text("Edit_status"), statusBefore);
  EXPECT_EQ(Text("Edit_logon"), "WYLOGOWANY");
  EXPECT_FALSE(Find("Icon_get")->isEnabled());
  EXPECT_TRUE(Text("Temp").isEmpty());
}

TEST_F(Session, DeviceCommandsSendTheirExactFrames) {
  Login();
  struct Case {
    const char* button;
    Bytes frame;
  };
  // The last byte of each frame is again the sum of those before it, for the restart 4D + 64 + 01
  // + 42 = F4, so a changed byte needs a new sum.
  const Case cases[] = {
      {"ButtonRestart", {0x4D, 0x64, 0x01, 0x42, 0xF4}},
      {"ButtonResetlimit", {0x4D, 0x51, 0x01, 0x47, 0xE6}},
      {"ButtonCzas", {0x4D, 0x4A, 0x06, 0x18, 0x03, 0x05, 0x07, 0x08, 0x09, 0xD5}},
  };
  services.questionAnswers = {true, true};  // the restart and the zeroing ask first
  for (const auto& c : cases) {
    // Cleared for each button, so that front() is not a frame from the login or the previous case.
    port.ClearWritten();
    QTest::mouseClick(Find(c.button), Qt::LeftButton);
    ASSERT_FALSE(port.Written().empty()) << c.button;
    EXPECT_EQ(port.Written().front(), c.frame) << c.button;
  }
  EXPECT_EQ(port.controller().ClockBytes(), (Bytes{0x18, 0x03, 0x05, 0x07, 0x08, 0x09}));
  EXPECT_TRUE(Find("ButtonCzas")->isEnabled()) << "set clock ends in the logged-in look";
  // The two questions are kept in services.questions and do not count as boxes.
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(Session, AboutWindowOpensFreshEachTimeAndItsOkClosesIt) {
  for (int opening = 0; opening < 2; ++opening) {
    // Registered before the trigger, which runs the modal window and returns only when it has
    // closed.
    OnNextModalDialog<AboutWindow>([](AboutWindow& about) {
      EXPECT_EQ(about.windowTitle(), "O programie");
      auto* ok = about.findChild<QPushButton*>("Button1");
      ASSERT_NE(ok, nullptr);
      QTest::mouseClick(ok, Qt::LeftButton);
      EXPECT_FALSE(about.isVisible()) << "OK closes the window";
    });
    Find<QAction>("Oprogramie1")->trigger();
  }
  // Searched by object name after two openings: a window that OK had merely hidden would still be
  // among the children.
  EXPECT_TRUE(window->findChildren<QDialog*>("TFInfo").isEmpty()) << "closed windows are destroyed";
}

}  // namespace
}  // namespace kr4::testing
