/*
 * Sends key presses to the main window and checks what they reach: menus, shortcuts, Enter and
 * Escape, the Tab order and the stepping of temperature fields. The fixture shows and activates
 * the window before a test body runs, because focus lookups depend on an active window. Each key
 * then goes to the widget that KeyTarget picks at that moment, so one Press can open a menu and
 * the next choose its item. Outcomes are read from the scripted services, from the frames written
 * to the port, or from the fields after a reply is handed to the link. The tests of the Tab order
 * and of the status fields share one list of expected stops.
 */
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <optional>

#include "configuration_window.h"
#include "link/frames.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "ui/firmware/firmware_window.h"
#include "ui/main_window/about_window.h"
#include "ui/session/new_password_window.h"
#include "ui/session/port_list_window.h"

namespace kr4::testing {
namespace {

const QColor kRed(255, 0, 0);

// Where a key goes on a real desktop: an open menu first, then the focused control of the
// active window, which a modal dialog is while it is open.
QWidget* KeyTarget(QWidget* fallback) {
  // The popup is asked for first because the field under an open menu can still be the focus
  // widget, and a key sent there would miss the menu.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget()) {
    // A dialog without a focused child takes the key itself, so Escape still reaches it.
    return modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
  }
  if (QWidget* focused = QApplication::focusWidget()) return focused;
  return fallback;
}

// A menu's title as shown, without the mnemonic marker.
QString ShownTitle(const QMenu* menu) { return menu->title().remove(QLatin1Char('&')); }

class KeyboardTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window->show();
    QApplication::setActiveWindow(window.get());
    // A widget given focus in an inactive window does not become QApplication::focusWidget(), so
    // FocusOn would fail without this wait. A fatal failure here makes GoogleTest skip the test
    // body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Loops because menus can be nested: closing one may leave the popup below it as the active one.
  void TearDown() override {
    // A menu left open by a failed check would take the next test's keys.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The target is looked up again for each press, since the key before may have opened or closed
    // a menu or dialog. If the key opens a modal dialog, this call returns only after that dialog
    // has closed, so the activation below is repaired afterwards.
    QTest::keyClick(KeyTarget(window.get()), key, modifiers);
    // The offscreen platform leaves a closed menu the active window when its item ran an
    // event loop of its own (a transfer, a dialog); a desktop gives the activation back to
    // the window below.
    if (QWidget* active = QApplication::activeWindow(); active == nullptr || !active->isVisible()) {
      QApplication::setActiveWindow(window.get());
    }
  }

  void FocusOn(const char* name) {
    // The Tab reason makes the control react as if Tab had brought the focus to it. A disabled
    // control does not take the focus, which the check after this catches.
    Find(name)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Find(name));
  }

  QString FocusedName() {
    const QWidget* focused = QApplication::focusWidget();
    // A lost focus becomes an ordinary string, so it shows up as a mismatch in a list of names
    // instead of a null dereference.
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
  }

  // A reply as if it had just come in from the controller.
  void Receive(std::uint8_t type, const Bytes& payload) {
    // Callers give only the reply type and its payload; BuildReplyFrame adds the rest, and the
    // frame goes straight to the link without passing through the simulated port.
    window->line().link().Receive(BuildReplyFrame(type, payload));
  }
};

// ---- Menus ----

TEST_F(KeyboardTest, AltAndTheUnderlinedLetterOrF10OpenTheMenusInsteadOfTyping) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString menu;
  };
  // F10 names no menu, and is expected to open the same one as Alt+P.
  const std::vector<Case> cases = {
      {Qt::Key_P, Qt::AltModifier, "Plik"},
      {Qt::Key_D, Qt::AltModifier, "Dane"},
      {Qt::Key_I, Qt::AltModifier, "Info"},
      {Qt::Key_F10, Qt::NoModifier, "Plik"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.menu.toStdString() + " by " +
                 QKeySequence(test.key | test.modifiers).toString().toStdString());
    // An editable field holds the focus on purpose: a letter that got past the menu bar would land
    // in it and break the check for empty text below.
    FocusOn("Edit_IN1N");
    Press(test.key, test.modifiers);
    // The cast gives null both when nothing popped up and when the popup is not a menu, so one
    // check covers both.
    const auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << "no menu opened";
    EXPECT_EQ(ShownTitle(open), test.menu);
    EXPECT_EQ(Text("Edit_IN1N"), "") << "the key typed into the focused field";
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Escape closes the menu";
    // A second Escape leaves the menu bar and gives the focus back to the field.
    Press(Qt::Key_Escape);
  }
}

TEST_F(KeyboardTest, MenuItemsRunByTheirUnderlinedLetters) {
  Login();
  struct Case {
    const char* what;
    Qt::Key menu;
    Qt::Key item;
    std::function<bool()> ran;
  };
  // The last row read or written ends each transfer.
  const auto sent = [this](std::uint8_t code) {
    // The request code is the byte at index 1. The size is tested first so that a shorter frame is
    // not read past its end.
    const auto& written = port.Written();
    return std::any_of(written.begin(), written.end(),
                       [code](const Bytes& frame) { return frame.size() > 1 && frame[1] == code; });
  };
  // The dialog lists are not cleared between rows, so each file row expects the first dialog of
  // its kind in the whole test. The same letter can serve in several menus, since the open menu
  // decides what it runs.
  const std::vector<Case> cases = {
      {"Plik / Odczyt", Qt::Key_P, Qt::Key_O, [this] { return services.openDialogs.size() == 1; }},
      {"Plik / Zapis", Qt::Key_P, Qt::Key_Z, [this] { return services.saveDialogs.size() == 1; }},
      {"Dane / Odczyt", Qt::Key_D, Qt::Key_O, [&] { return sent(42); }},
      {"Dane / Zapisz", Qt::Key_D, Qt::Key_Z, [&] { return sent(43); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    FocusOn("Edit_Tel1");
    // Drops the frames of the login and of the row before, so that the check sees only what this
    // menu item sent.
    port.ClearWritten();
    Press(test.menu, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    Press(test.item);
    EXPECT_TRUE(QTest::qWaitFor(test.ran, 10000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  EXPECT_EQ(services.openDialogs.at(0).filter, services.saveDialogs.at(0).filter)
      << "both are configuration files";

  bool aboutOpened = false;
  // Set up before the presses, because the one that opens the dialog does not return while the
  // dialog is open.
  OnNextModalDialog<AboutWindow>([&](AboutWindow&) { aboutOpened = true; });
  Press(Qt::Key_I, Qt::AltModifier);
  Press(Qt::Key_O);
  EXPECT_TRUE(aboutOpened) << "Info / O programie";
}

TEST_F(KeyboardTest, ShortcutsOpenAndSaveAConfigurationFileAndPrintTheHistory) {
  QTemporaryDir folder;
  services.printToPdf = folder.filePath("historia.pdf");
  Find<QTextEdit>("trm")->setPlainText("2024/03/05 07:08:09  Start urządzenia ");
  // From a field and from the history view alike: the shortcuts belong to the window.
  for (const char* focused : {"Edit_IN1N", "trm"}) {
    SCOPED_TRACE(focused);
    // Each pass starts with empty lists and no PDF. A file left from the first pass would satisfy
    // the print check of the second even if Ctrl+P did nothing there.
    services.openDialogs.clear();
    services.saveDialogs.clear();
    QFile::remove(*services.printToPdf);
    FocusOn(focused);
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(services.openDialogs.size(), 1u);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(services.saveDialogs.size(), 1u);
    EXPECT_EQ(services.saveDialogs.at(0).filter, services.openDialogs.at(0).filter);
    Press(Qt::Key_P, Qt::ControlModifier);
    // QFileInfo caches what it has read, so each poll builds a new one. A missing file has size 0,
    // so the wait covers both a file not yet created and one still empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(*services.printToPdf).size() > 0; }, 5000))
        << "nothing printed";
  }
  EXPECT_EQ(Find<QTextEdit>("trm")->toPlainText(), "2024/03/05 07:08:09  Start urządzenia ")
      << "the keys typed into the view";
}

// ---- Enter and Escape ----

TEST_F(KeyboardTest, EnterInThePasswordPressesConnectAsAClickDoes) {
  struct Case {
    QString code;
    bool loggedIn;
    QStringList boxes;
  };
  // The refused code must come first: once a row has logged in, the wait below is satisfied at
  // once and tells nothing about the next row.
  const std::vector<Case> cases = {
      {"1234", false, {"Błędne hasło"}},
      {"5816", true, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.code.toStdString());
    // A box left from the row before would end the wait before this attempt has had its answer.
    services.boxes.clear();
    FocusOn("Edit_haslo");
    TypeInto(Find<QLineEdit>("Edit_haslo"), test.code);
    Press(Qt::Key_Return);
    // Waits for either outcome, so a wrong one fails in the comparisons below instead of running
    // into the timeout.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->session().LoggedIn() || !services.boxes.empty(); }, 10000));
    EXPECT_EQ(window->session().LoggedIn(), test.loggedIn);
    EXPECT_EQ(services.BoxTexts(), test.boxes);
  }
}

TEST_F(KeyboardTest, EnterDoesNothingWhileConnectIsDisabled) {
  // No port to open: "POŁĄCZ" stays disabled, and a click on it does nothing.
  ports.ports = std::vector<PortListSource::Value>{};
  // Builds a window that starts from the empty port list. It is a new window, so the showing and
  // activating done in SetUp has to be repeated for it.
  CreateWindow();
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ASSERT_FALSE(Find("Button_polacz")->isEnabled());
  FocusOn("Edit_haslo");
  // The keypad's Enter has a key code of its own, apart from the Key_Return used in the test
  // above.
  Press(Qt::Key_Enter, Qt::KeypadModifier);
  // There is no event to wait for when nothing should happen, so queued work gets a short time to
  // run before the checks.
  QTest::qWait(50);
  EXPECT_TRUE(port.Written().empty());
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_FALSE(window->session().LoggedIn());
}

TEST_F(KeyboardTest, EscapeClosesEveryDialog) {
  Login();
  // The modal windows, each opened from the keyboard: Space on the focused button, or the menu.
  const auto escapeIn = [this](QDialog& dialog, bool& closed) {
    // This runs while the dialog is open. If the check fails, the lambda returns with the flag
    // still false, so the caller's own check fails too, just as it does when the dialog never
    // opened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Press(Qt::Key_Escape);
    closed = !dialog.isVisible();
  };
  bool aboutClosed = false;
  OnNextModalDialog<AboutWindow>([&](AboutWindow& about) { escapeIn(about, aboutClosed); });
  Press(Qt::Key_I, Qt::AltModifier);
  Press(Qt::Key_O);
  EXPECT_TRUE(aboutClosed) << "O programie";

  bool passwordClosed = false;
  OnNextModalDialog<NewPasswordWindow>(
      [&](NewPasswordWindow& password) { escapeIn(password, passwordClosed); });
  FocusOn("Button_zmiana_hasla");
  Press(Qt::Key_Space);
  EXPECT_TRUE(passwordClosed) << "Zmiana hasła";

  bool bootClosed = false;
  OnNextModalDialog<FirmwareWindow>([&](FirmwareWindow& boot) { escapeIn(boot, bootClosed); });
  FocusOn("ButtonFirmware");
  Press(Qt::Key_Space);
  EXPECT_TRUE(bootClosed) << "Aktualizacja";

  // "Porty COM" stays open beside the main window until closed.
  FocusOn("ButtonCOM");
  Press(Qt::Key_Space);
  PortListWindow& ports = window->portListWindow();
  ASSERT_TRUE(ports.isVisible());
  // This window is not modal, so KeyTarget finds it only through the focus widget. Unless it is
  // active, Escape would go to the main window.
  QApplication::setActiveWindow(&ports);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ports));
  Press(Qt::Key_Escape);
  EXPECT_FALSE(ports.isVisible()) << "Porty COM";
}

// ---- Tab ----

// Every control Tab visits, in its order, whether enabled now or not.
const QStringList kTabOrder = {
    "ButtonCOM",
    "ComCombo",
    "Edit_haslo",
    "Button_polacz",
    "Button_rozlacz",
    "Icon_get",
    "Icon_put",
    "Button_zmiana_hasla",
    "ButtonRestart",
    "ButtonResetlimit",
    "ButtonCzas",
    "ButtonFirmware",
    "ButtonKasuj",
    "Combo_operator",
    "Edit_operator",
    "Edit_pin",
    "Edit_Tel1",
    "Edit_Tel2",
    "Edit_Tel3",
    "Edit_Tel4",
    "Edit_IN1N",
    "Edit_IN1A",
    "Edit_IN2N",
    "Edit_IN2A",
    "Edit_IN3A",
    "Edit_IN4N",
    "Edit_IN4A",
    "Edit_Out2zal",
    "Edit_LimitSMS",
    "Edit_LimitVoice",
    "BoxFiltrSMS",
    "VoiceBox",
    "TempMin",
    "TempMax",
    "TempKorekta",
    "TempZapisz",
    "ButtonStanNaZywo",
    "trm",
    "ButtonPobierz",
    "ButtonSTOP",
    "ButtonZapisz",
    "ButtonWykres",
    "Button1",
    "ButtonPodglad",
};

TEST_F(KeyboardTest, TheFocusChainHoldsTheControlsInTheOrderTheyAreSeen) {
  QStringList chain;
  QWidget* first = Find("ButtonCOM");
  // The focus chain is a ring, so the walk ends when it comes back to its starting button, which
  // the loop itself never adds.
  for (QWidget* widget = first->nextInFocusChain(); widget != first; widget = widget->nextInFocusChain()) {
    // Focus policies are bit masks: StrongFocus is 11, and 11 & 1 leaves the TabFocus bit. Whether
    // a control is enabled is not asked, so the chain can be compared with the full list.
    if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisibleTo(window.get())) {
      chain << widget->objectName();
    }
  }
  chain.prepend(first->objectName());
  EXPECT_EQ(chain, kTabOrder);
}

TEST_F(KeyboardTest, TabAndShiftTabVisitEveryEnabledControlInOrderAndLeaveTheHistoryView) {
  Login();
  auto* view = Find<QTextEdit>("trm");
  view->setPlainText("Koniec historii");
  // The expected stops are worked out from the state after login, as Tab passes over disabled
  // controls.
  QStringList enabled;
  for (const QString& name : kTabOrder) {
    if (Find(name.toLatin1().constData())->isEnabled()) enabled << name;
  }
  ASSERT_FALSE(enabled.contains("Button_polacz")) << "logged in, POŁĄCZ is disabled";

  // Logged in, the port cannot change: the list and "COM ?" are disabled and passed over.
  ASSERT_FALSE(enabled.contains("ButtonCOM"));
  FocusOn(enabled.first().toLatin1().constData());
  QStringList forward{FocusedName()};
  // Starts at 1 because the first control already has the focus: three controls take two presses.
  for (qsizetype i = 1; i < enabled.size(); ++i) {
    Press(Qt::Key_Tab);
    forward << FocusedName();
  }
  EXPECT_EQ(forward, enabled);
  EXPECT_EQ(view->toPlainText(), "Koniec historii") << "Tab typed into the history view";
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusedName(), enabled.first()) << "Tab goes round";

  // Check boxes turn red when Tab brings the focus to them, as when clicked.
  EXPECT_EQ(Colour("BoxFiltrSMS"), kRed);
  EXPECT_EQ(Colour("VoiceBox"), kRed);

  QStringList backward{FocusedName()};
  for (qsizetype i = 1; i < enabled.size(); ++i) {
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    backward << FocusedName();
  }
  // Going backwards from the first control gives A, C, B for a forward order of A, B, C. Reversing
  // all but the first name turns that into A, B, C.
  std::reverse(backward.begin() + 1, backward.end());
  EXPECT_EQ(backward, enabled);
}

TEST_F(KeyboardTest, StatusFieldsAreLeftOutOfTabButStayReadable) {
  Login();
  // Comparing the spoken value with the field's text proves little while the text is empty, so the
  // test waits until a status has filled one of the fields.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Text("AC230").isEmpty(); }, 10000)) << "no status polled";
  for (const char* name : {"Edit_status", "Edit_logon", "Temp", "AC230", "Udc"}) {
    SCOPED_TRACE(name);
    QLineEdit* field = Find<QLineEdit>(name);
    EXPECT_FALSE(field->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(kTabOrder.contains(name));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(spoken, nullptr);
    EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(spoken->text(QAccessible::Value), field->text());
    EXPECT_FALSE(spoken->state().invisible);
  }
}

// ---- Temperature settings ----

TEST_F(KeyboardTest, KeysOnATemperatureFieldStepItAsItsArrowsDo) {
  struct Field {
    const char* name;
    const char* spin;
    // Puts the field at its start value, as a read reply does, in its confirmed colour.
    std::function<void()> start;
    // At an end of its range: the arrow towards it leaves the value as it is.
    std::optional<bool> endIsUp;
  };
  // Reply 30 carries both limits, TempMin in its first byte and TempMax in its second, so a row
  // moves one and keeps the other. Each field appears twice: once with room to step both ways,
  // once at an end of its range.
  const std::vector<Field> fields = {
      {"TempMin",
       "SpinButton3",
       [this] {
         Receive(30, {132, 138});
       },
       {}},
      {"TempMin", "SpinButton3",
       [this] {
         Receive(30, {0, 138});
       },
       false},
      {"TempMax",
       "SpinButton2",
       [this] {
         Receive(30, {132, 138});
       },
       {}},
      {"TempMax", "SpinButton2",
       [this] {
         Receive(30, {132, 255});
       },
       true},
      {"TempKorekta", "SpinButton1", [this] { Receive(32, {0}); }, {}},
      {"TempKorekta", "SpinButton1", [this] { Receive(32, {254}); }, false},
      {"TempZapisz", "SpinButton4", [this] { Receive(34, {60}); }, {}},
      {"TempZapisz", "SpinButton4", [this] { Receive(34, {255}); }, true},
  };
  struct Key {
    Qt::Key key;
    bool up;
  };
  // Page Up and Page Down are held to the same single arrow step as Up and Down.
  const std::vector<Key> keys = {
      {Qt::Key_Up, true}, {Qt::Key_Down, false}, {Qt::Key_PageUp, true}, {Qt::Key_PageDown, false}};
  const auto state = [this](const char* name) {
    // Takes the whole configuration and not just the field, so a key that also changed another
    // setting would show. The colour is added because a step may change it too.
    auto shown = ConfigurationOf(*window);
    shown["colour"] = Colour(name).name().toStdString();
    return shown;
  };
  for (const Field& field : fields) {
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(field.name) + " " + QKeySequence(key.key).toString().toStdString());
      field.start();
      const auto before = state(field.name);
      ClickSpin(*window, field.spin, key.up, 1);
      const auto byArrow = state(field.name);

      // Puts the field back where the arrow found it, so that both results grow from the same
      // value and colour.
      field.start();
      FocusOn(field.name);
      Press(key.key);
      const auto byKey = state(field.name);
      EXPECT_EQ(byKey, byArrow);
      // An empty endIsUp differs from either direction, so both keys must step the field. With
      // false, the lower end, Up gives false != true and must step, while Down compares equal and
      // is excused; it still has to match the arrow.
      if (field.endIsUp != key.up) {
        EXPECT_NE(byKey, before) << "the key did not step the field";
      }
      EXPECT_EQ(FocusedName(), field.name) << "the key moved the focus";
    }
  }
}

}  // namespace
}  // namespace kr4::testing
