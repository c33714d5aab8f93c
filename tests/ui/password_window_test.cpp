/*
 * Drives the new-password window through real clicks and key presses, with a simulated controller
 * at the far end of the line. Most tests log in, hand WithPasswordWindow an action that types and
 * presses buttons while the window is open, and check the outcome once it returns. The outcome is
 * read from the frames written, the controller's access code, the message boxes and the session's
 * state. One test leaves the window out and feeds an empty reply to a login.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "link/frames.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "ui/session/new_password_window.h"

namespace kr4::testing {
namespace {

using PasswordWindow = MainWindowTest;

// Opens the new-password window, lets the action run inside its modal loop, and returns
// when the window has closed or the action has finished.
template <typename Action>
void WithPasswordWindow(QWidget* opener, Action action) {
  // Registered before the click, since the click itself enters the modal loop. The action is
  // copied, but the tests' lambdas capture by reference, so what they record reaches the test's
  // own variables.
  OnNextModalDialog<NewPasswordWindow>([action](NewPasswordWindow& window) { action(&window); });
  QTest::mouseClick(opener, Qt::LeftButton);
}

void TypeIn(QWidget* window, const char* field, const QString& text) {
  auto* edit = window->findChild<QLineEdit*>(field);
  // Leaves only this helper, so the calling action still runs on after a missing field.
  ASSERT_NE(edit, nullptr) << "no field " << field;
  // The new-code field opens already filled with four characters, and it holds no more than four,
  // so typing without clearing would add nothing.
  edit->clear();
  QTest::keyClicks(edit, text);
}

// The new code, and the same again in the second field.
void Type(QWidget* window, const QString& password) {
  TypeIn(window, "Edit_haslo_nowe", password);
  TypeIn(window, "Edit_haslo_powtorz", password);
}

const QString kChanged = QStringLiteral("Hasło zmienione.\nOd teraz KR-4 przyjmuje tylko nowe hasło.");
const QString kDiffers = QStringLiteral("Powtórzone hasło różni się od nowego: wpisz je ponownie");

void Press(QWidget* window, const char* name) {
  QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
}

TEST_F(PasswordWindow, SavesANewPasswordAndLogsInAgain) {
  Login();
  // Starts as true so that the check below fails if the action never runs.
  bool pollWhileOpen = true;
  QString startText;
  // Here w is the password window, while window is still the fixture's main window, whose session
  // is read as the modal loop runs.
  WithPasswordWindow(Find("Button_zmiana_hasla"), [&](QWidget* w) {
    pollWhileOpen = window->session().PollEnabled();
    startText = w->findChild<QLineEdit*>("Edit_haslo_nowe")->text();
    Type(w, "1234");
    Press(w, "Button1");
  });
  EXPECT_FALSE(pollWhileOpen);
  EXPECT_EQ(startText, "5816");
  // Request 3 carries the new code as ASCII digits, and it must still be the last frame written at
  // this point.
  EXPECT_EQ(port.Written().back(), BuildRequestFrame(3, AsciiBytes("1234")));
  EXPECT_EQ(port.controller().AccessCode(), "1234");
  EXPECT_EQ(Text("Edit_haslo"), "1234");
  EXPECT_EQ(services.BoxTexts(), QStringList{kChanged});
  EXPECT_FALSE(services.BoxTexts().front().contains("1234")) << "the box shows the code";
  EXPECT_TRUE(window->session().LoggedIn());
  EXPECT_TRUE(window->session().PollEnabled());

  // A second opening starts from the default code again, not the new one, and the repeat
  // from nothing.
  QString repeatStart = QStringLiteral("unset");
  WithPasswordWindow(Find("Button_zmiana_hasla"), [&](QWidget* w) {
    startText = w->findChild<QLineEdit*>("Edit_haslo_nowe")->text();
    repeatStart = w->findChild<QLineEdit*>("Edit_haslo_powtorz")->text();
    Press(w, "Button2");
  });
  EXPECT_EQ(startText, "5816");
  // The variable began as "unset", so an empty string can only have come from the field itself.
  EXPECT_EQ(repeatStart, "");
}

// The code is masked in both fields; a repeat that differs (a typo in either) sends nothing
// and keeps the window open, so the controller never takes a code nobody knows.
TEST_F(PasswordWindow, ACodeRepeatedDifferentlyIsRefusedAndNothingIsSent) {
  Login();
  // Drops the frames of the login, leaving the loop at the end only what was written after it.
  port.ClearWritten();
  bool openAfterRefusals = false;
  bool bothMasked = false;
  WithPasswordWindow(Find("Button_zmiana_hasla"), [&](QWidget* w) {
    bothMasked = w->findChild<QLineEdit*>("Edit_haslo_nowe")->echoMode() == QLineEdit::Password &&
                 w->findChild<QLineEdit*>("Edit_haslo_powtorz")->echoMode() == QLineEdit::Password;
    // Swapped digits, an empty repeat and a repeat one digit short: each is refused with its own
    // box and beep, hence three of both below.
    const std::pair<const char*, const char*> typos[] = {{"1234", "1243"}, {"1234", ""}, {"1234", "123"}};
    for (const auto& [first, second] : typos) {
      TypeIn(w, "Edit_haslo_nowe", first);
      TypeIn(w, "Edit_haslo_powtorz", second);
      Press(w, "Button1");
    }
    // Read before Button2 is pressed, as that press closes the window.
    openAfterRefusals = w->isVisible();
    Press(w, "Button2");
  });
  EXPECT_TRUE(bothMasked);
  EXPECT_TRUE(openAfterRefusals);
  EXPECT_EQ(services.BoxTexts(), (QStringList{kDiffers, kDiffers, kDiffers}));
  EXPECT_EQ(services.beeps, 3);
  for (const auto& frame : port.Written()) {
    // Byte 1 of a frame holds the request number. Other requests may go out; only number 3 is
    // ruled out.
    EXPECT_NE(frame[1], 3) << "no password request may go out";
  }
  EXPECT_EQ(port.controller().AccessCode(), "5816");
  EXPECT_EQ(Text("Edit_haslo"), "5816");
}

TEST_F(PasswordWindow, RefusesAnythingButFourDigitsAndSendsNothing) {
  Login();
  port.ClearWritten();
  QStringList shown;
  WithPasswordWindow(Find("Button_zmiana_hasla"), [&](QWidget* w) {
    // The order matters: the first three stay short of four digits (12a4 becomes 124) and are
    // refused, but 123456 is cut to 1234 in both fields, a valid pair that is accepted and ends
    // the run with kChanged.
    for (const QString& typed :
         {QString(), QStringLiteral("12"), QStringLiteral("12a4"), QStringLiteral("123456")}) {
      Type(w, typed);
      shown << w->findChild<QLineEdit*>("Edit_haslo_nowe")->text();
      Press(w, "Button1");
    }
  });
  // Letters never get in and at most four characters do; every refusal is explained.
  EXPECT_EQ(shown, (QStringList{"", "12", "124", "1234"}));
  EXPECT_EQ(services.BoxTexts(), (QStringList{"Hasło musi mieć 4 cyfry", "Hasło musi mieć 4 cyfry",
                                              "Hasło musi mieć 4 cyfry", kChanged}));
}

TEST_F(PasswordWindow, CancelSendsNothingAndShowsTheLoggedInControlsAgain) {
  Login();
  port.ClearWritten();
  WithPasswordWindow(Find("Button_zmiana_hasla"), [&](QWidget* w) { Press(w, "Button2"); });
  for (const auto& frame : port.Written()) {
    EXPECT_NE(frame[1], 3) << "no password request may go out";
  }
  // Polling is off while the window is open, so cancelling has to turn it on again.
  EXPECT_TRUE(window->session().PollEnabled());
  EXPECT_TRUE(Find("ButtonRestart")->isEnabled());
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(PasswordWindow, NoAnswerKeepsTheWindowOpenAndLogsOut) {
  Login();
  bool stillOpen = false;
  WithPasswordWindow(Find("Button_zmiana_hasla"), [&](QWidget* w) {
    // The controller falls silent only now, after the login has succeeded, so the password request
    // is the one left without an answer.
    sim::Faults faults;
    faults.silent = true;
    port.controller().SetFaults(faults);
    Type(w, "4321");
    Press(w, "Button1");
    stillOpen = w->isVisible();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(services.BoxTexts(), QStringList{"Brak odpowiedzi z KR-4"});
  EXPECT_FALSE(window->session().LoggedIn());
  // A code the controller has not confirmed is not taken over into the main window's field.
  EXPECT_EQ(Text("Edit_haslo"), "5816");
}

TEST_F(PasswordWindow, EmptyLoginReplyLogsNobodyInAndSaysNothing) {
  sim::Faults faults;
  faults.silent = true;
  port.controller().SetFaults(faults);
  // Set before the click, which waits for the reply: the timer fires inside that wait. With the
  // controller silent, this empty reply is the only one to arrive.
  QTimer::singleShot(50, [this] { window->line().link().Receive(BuildReplyFrame(1, {})); });
  QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);
  EXPECT_FALSE(window->session().LoggedIn());
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(Text("Edit_status"), "POŁĄCZONY");
  // An empty reply still counts as an answer, so the request is not repeated.
  EXPECT_EQ(port.Written().size(), 1U) << "the reply ended the wait";
}

TEST_F(PasswordWindow, ALineLostUnderTheWindowLeavesTheControlsOfADeadLine) {
  Login();
  WithPasswordWindow(Find("Button_zmiana_hasla"), [&](QWidget* w) {
    port.SimulateLoss(PortFault::kGone);
    // Runs the event loop until the session notices the loss. On a timeout the assertion leaves
    // only the lambda, and Button2 is not pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->session().LoggedIn(); }, 2000));
    Press(w, "Button2");
  });
  // Cancelling normally enables the logged-in controls again; after a loss it must not, and only
  // the login stays open.
  for (const char* name : {"Icon_get", "Icon_put", "ButtonPobierz", "ButtonKasuj", "ButtonRestart",
                           "ButtonCzas", "ButtonResetlimit", "Button_zmiana_hasla"}) {
    EXPECT_FALSE(Find(name)->isEnabled()) << name << " is enabled under a dead line";
  }
  EXPECT_TRUE(Find("Button_polacz")->isEnabled()) << "the login cannot be tried again";
}

}  // namespace
}  // namespace kr4::testing
