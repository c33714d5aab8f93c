// The safety net around a configuration write: the differences shown before it, the offer to
// read first when nothing is known, and the read-back after it.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <algorithm>

#include "configuration_window.h"
#include "link/frames.h"
#include "link/port_error.h"
#include "list_dialog_script.h"
#include "main_window_fixture.h"
#include "text/cp1250.h"

namespace kr4::testing {
namespace {

// Red marks a field whose value is not what the controller is known to hold: typed but not yet
// written, or written and read back different.
const QColor kRed(255, 0, 0);
// Pale yellow marks a field whose value the controller has confirmed by sending the same value
// back.
const QColor kPaleYellow(255, 255, 153);
const QString kChecked = QStringLiteral("Zapis sprawdzony: 20 parametrów zgodnych");
const QString kNoReply = QStringLiteral("Brak odpowiedzi z KR-4");

// The controller keeps text in CP1250, so expected phone numbers are converted before they are
// compared with its memory.
Bytes Cp1250(const char* text) { return Utf8ToCp1250(text).value(); }

// Steps by two because a parameter's read code is even and its write code is the odd number after
// it. Codes(4, 42) gives the 20 reads 4, 6, ... 42, and Codes(5, 43) the 20 writes 5, 7, ... 43.
std::vector<int> Codes(int first, int last) {
  std::vector<int> codes;
  for (int code = first; code <= last; code += 2) codes.push_back(code);
  return codes;
}

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class WriteCheck : public MainWindowTest {
 protected:
  // Picks the code, the second byte, out of each frame the window sent and keeps those from 4 to
  // 43, in sending order and with repeats. Login and other traffic drops out, so a test can
  // compare the whole sequence. The size check comes first because a shorter frame has no second
  // byte.
  std::vector<int> ConfigurationCodes() {
    std::vector<int> codes;
    for (const Bytes& frame : port.Written()) {
      if (frame.size() > 1 && frame[1] >= 4 && frame[1] <= 43) codes.push_back(frame[1]);
    }
    return codes;
  }

  void Read() { QTest::mouseClick(Find("Icon_get"), Qt::LeftButton); }
  void Write() { QTest::mouseClick(Find("Icon_put"), Qt::LeftButton); }

  // The state a finished or cancelled write must leave behind. isVisibleTo() asks whether the
  // panel would show if the window did, so the check does not depend on the window being on
  // screen.
  void ExpectLoggedInAndPolling() {
    EXPECT_TRUE(window->session().LoggedIn());
    EXPECT_TRUE(window->session().PollEnabled());
    EXPECT_TRUE(Find("Icon_put")->isEnabled());
    EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
  }
};

TEST_F(WriteCheck, TheDifferencesComeFirstAndZapiszWritesAllTwentyThenReadsThemBack) {
  Login();
  Read();
  // Three edits touch three parameters, and each must give exactly one row in the list below.
  TypeInto(Find<QLineEdit>("Edit_Tel1"), "+48600999999");
  Find<QCheckBox>("VoiceBox")->setChecked(true);
  ClickSpin(*window, "SpinButton3", false, 2);  // TempMin +4 -> +2
  // Drops the frames of the login and the read above. Without this their read codes 4 to 42 would
  // stand in front of the write in ConfigurationCodes().
  port.ClearWritten();
  ShownList shown;
  // The script must be queued before the click: the dialog opens and is answered inside Write(),
  // which fills shown on the way.
  services.dialogScripts = {Press("Confirm", &shown)};
  Write();

  EXPECT_EQ(shown.title, "Zmiany przed zapisem");
  EXPECT_EQ(shown.note, "Zapis wyśle do KR-4 wszystkie 20 parametrów. Zmieni 3 parametry:");
  EXPECT_EQ(shown.columns, (QStringList{"Parametr", "W KR-4", "Nowa wartość"}));
  // Minimum and maximum travel as one parameter, so the row shows both although only the minimum
  // was edited. Rows follow the order of the parameters, not the order of the edits.
  const std::vector<QStringList> rows = {
      {"Telefon nr. 1", "(pusty)", "+48600999999"},
      {"Min / Max", "+4 / +10", "+2 / +10"},
      {"Dzwoń na alarm temepratury", "nie", "tak"},
  };
  EXPECT_EQ(shown.rows, rows);
  // The writes come first with no reads ahead of them, because Read() has already given the window
  // something to compare with.
  EXPECT_EQ(ConfigurationCodes(), Joined({Codes(5, 43), Codes(4, 42)}))
      << "the full write of 20, then the same 20 reads as a read";
  EXPECT_EQ(port.controller().ParameterValue(8), Cp1250("+48600999999"));
  EXPECT_EQ(services.BoxTexts(), QStringList{kChecked});
  EXPECT_EQ(Colour("Edit_Tel1"), kPaleYellow);
  ExpectLoggedInAndPolling();

  // Now the controller holds what the window shows: the window says nothing will change,
  // and the write still sends all 20.
  services.boxes.clear();
  port.ClearWritten();
  services.dialogScripts = {Press("Confirm", &shown)};
  Write();
  EXPECT_EQ(shown.note,
            "Pola okna zgadzają się z konfiguracją potwierdzoną przez KR-4: zapis wyśle wszystkie 20 "
            "parametrów, ale żadnego nie zmieni.");
  EXPECT_TRUE(shown.rows.empty());
  EXPECT_EQ(ConfigurationCodes(), Joined({Codes(5, 43), Codes(4, 42)}));
  EXPECT_EQ(services.BoxTexts(), QStringList{kChecked});
}

TEST_F(WriteCheck, AnulujSendsNothingAndLeavesTheEditsAsTheyWere) {
  Login();
  Read();
  TypeInto(Find<QLineEdit>("Edit_Tel2"), "600100201");
  // Parameters are looked up by read code: 8 is the first phone number, 10 the second.
  const Bytes held = port.controller().ParameterValue(10);
  const QDir backups(window->configuration().backups().Folder());
  const QStringList backupsBefore = backups.entryList(QDir::Files);
  port.ClearWritten();
  services.dialogScripts = {Press("Cancel", nullptr)};
  Write();

  // A single title proves that only the differences were shown. No offer to read came first, since
  // Read() had already run.
  EXPECT_EQ(services.dialogTitles, std::vector<QString>{"Zmiany przed zapisem"});
  EXPECT_TRUE(ConfigurationCodes().empty());
  EXPECT_EQ(port.controller().ParameterValue(10), held);
  EXPECT_EQ(Text("Edit_Tel2"), "600100201");
  EXPECT_EQ(Colour("Edit_Tel2"), kRed);
  EXPECT_TRUE(services.boxes.empty());
  EXPECT_EQ(backups.entryList(QDir::Files), backupsBefore) << "no backup for a cancelled write";
  ExpectLoggedInAndPolling();
}

// Before anything was read in this session, the window says so and offers the read; the read
// it offers leaves every field as the operator set it.
TEST_F(WriteCheck, NothingReadYetOffersTheReadWhichKeepsTheFields) {
  // Set before the login and never read, so the window cannot know this number. It differs from
  // the typed one only in its last two digits, which gives the first row checked below.
  port.controller().SetParameterValue(8, Cp1250("+48600100200"));
  Login();
  TypeInto(Find<QLineEdit>("Edit_Tel1"), "+48600100299");
  port.ClearWritten();

  ShownList offer;
  // The first attempt declines the offer itself, which must end the write without a single
  // configuration frame.
  services.dialogScripts = {Press("Cancel", &offer)};
  Write();
  EXPECT_EQ(offer.title, "Zmiany przed zapisem");
  EXPECT_EQ(offer.note,
            "W tej sesji nie odczytano konfiguracji z KR-4, więc nie wiadomo, co zmieni zapis.\n"
            "Odczytać ją najpierw? Pola okna pozostaną takie, jakie są.");
  EXPECT_TRUE(offer.rows.empty());
  EXPECT_TRUE(ConfigurationCodes().empty()) << "Anuluj sends nothing";

  ShownList differences;
  // Scripts are used in order, one per dialog: the first accepts the offered read, the second
  // turns down the differences that follow it.
  services.dialogScripts = {Press("Confirm", &offer), Press("Cancel", &differences)};
  Write();
  EXPECT_EQ(ConfigurationCodes(), Codes(4, 42)) << "the offered read, and no write after Anuluj";
  EXPECT_EQ(Text("Edit_Tel1"), "+48600100299");
  EXPECT_EQ(Colour("Edit_Tel1"), kRed);
  EXPECT_EQ(Text("Edit_IN1N"), "") << "no field takes the controller's value";
  // An assertion that stops the test, because front() on an empty list is undefined.
  ASSERT_FALSE(differences.rows.empty());
  EXPECT_EQ(differences.rows.front(), (QStringList{"Telefon nr. 1", "+48600100200", "+48600100299"}));
  // The untouched field still holds the window's starting value 0 while the controller has 10, so
  // a write would change it without the operator having typed anything.
  const QStringList smsLimit{"Limit SMS (nieodczytane)", "10, filtr: nie", "0, filtr: nie"};
  EXPECT_NE(std::find(differences.rows.begin(), differences.rows.end(), smsLimit), differences.rows.end())
      << "a field the window never read differs from the controller's value";
  ExpectLoggedInAndPolling();

  // The read is kept for the session: the next write asks no read again...
  services.dialogScripts = {Press("Cancel", &differences)};
  port.ClearWritten();
  Write();
  // Counts every dialog so far: the declined offer, the accepted offer with its differences, and
  // now differences alone. A repeated offer would have made it five.
  EXPECT_EQ(services.dialogTitles.size(), 4U);
  EXPECT_TRUE(ConfigurationCodes().empty());
  // ...until a new login, which may be to another controller.
  QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
  Login();
  services.dialogScripts = {Press("Cancel", &offer)};
  Write();
  // Rows tell the two dialogs apart, since they share a title: the offer has none, the differences
  // would list some.
  EXPECT_TRUE(offer.rows.empty());
  EXPECT_TRUE(offer.note.startsWith("W tej sesji nie odczytano"));
}

// After a login without a read, the fields hold only what the window started with: they look
// so, the differences name them, and Enter there writes nothing.
TEST_F(WriteCheck, NeverReadFieldsLookUnknownAndEnterBeforeTheWriteSendsNothing) {
  // Grey stands for a value the controller has never confirmed and the operator has not typed.
  const QColor notRead(217, 217, 217);
  port.controller().SetParameterValue(8, Cp1250("+48600100200"));
  Login();
  EXPECT_EQ(Colour("Edit_Tel1"), notRead);
  EXPECT_EQ(Colour("Edit_LimitVoice"), notRead);
  TypeInto(Find<QLineEdit>("Edit_Tel2"), "600100201");
  port.ClearWritten();

  ShownList differences;
  // "Odczytaj" at the offer; the differences get Enter, their default button.
  services.dialogScripts = {Press("Confirm", nullptr), [&differences](QDialog& dialog) {
                              differences = ReadListDialog(dialog, "Heading");
                              // Clicks whichever button is the default instead of naming one. If
                              // the default ever moved to the confirming button, the write codes 5
                              // to 43 would turn up below and the test would fail.
                              for (auto* button : dialog.findChildren<QPushButton*>()) {
                                if (button->isDefault()) button->click();
                              }
                            }};
  Write();

  EXPECT_EQ(ConfigurationCodes(), Codes(4, 42)) << "the offered read, and no write";
  EXPECT_EQ(port.controller().ParameterValue(8), Cp1250("+48600100200"));
  // Compares the whole label, so "Telefon nr. 2" does not match "Telefon nr. 2 (nieodczytane)".
  // That is how the missing mark on a typed field is proved.
  const auto row = [&differences](const QString& label) {
    return std::find_if(differences.rows.begin(), differences.rows.end(), [&label](const QStringList& r) {
             return r.front() == label;
           }) != differences.rows.end();
  };
  EXPECT_TRUE(row("Telefon nr. 1 (nieodczytane)"));
  EXPECT_TRUE(row("Telefon nr. 2")) << "typed by the operator: not marked";
  EXPECT_TRUE(differences.note.contains("nieodczytane")) << differences.note.toStdString();
  EXPECT_EQ(Colour("Edit_Tel1"), notRead) << "still not read after Anuluj";
  EXPECT_EQ(Colour("Edit_Tel2"), kRed);
  ExpectLoggedInAndPolling();
}

TEST_F(WriteCheck, AParameterStoredOtherwiseIsNamedShownRedAndTheWriteNotConfirmed) {
  Login();
  Read();
  // The fault counts parameters from 1, so 3 is the one with read code 8, the first phone number.
  // The controller then keeps ...201 where ...200 was sent.
  port.controller().SetFaults({.misstoreParameter = 3});
  TypeInto(Find<QLineEdit>("Edit_Tel1"), "+48600100200");
  Write();

  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapis niepotwierdzony: KR-4 przechowuje inne wartości niż "
                                             "wysłane.\nTelefon nr. 1: wysłano „+48600100200”, w KR-4 jest "
                                             "„+48600100201”"});
  EXPECT_EQ(services.boxes.front().kind, ScriptedServices::Kind::kError);
  EXPECT_EQ(Colour("Edit_Tel1"), kRed);
  EXPECT_EQ(Colour("Edit_Tel2"), kPaleYellow) << "what reads back equal stays confirmed";
  EXPECT_EQ(Text("Edit_Tel1"), "+48600100200") << "the field keeps what was sent";
  ExpectLoggedInAndPolling();

  // What the controller holds is now what it confirmed: the next write shows it.
  ShownList shown;
  services.dialogScripts = {Press("Cancel", &shown)};
  Write();
  // The read-back replaced what the window knew, so the old value shown is the misstored one. The
  // other 19 parameters agree and give no row.
  EXPECT_EQ(shown.rows, (std::vector<QStringList>{{"Telefon nr. 1", "+48600100201", "+48600100200"}}));
}

// "Dane → Sprawdzaj zapis" off: no read after the write, and the setting is kept for the
// next start.
TEST_F(WriteCheck, WithTheCheckTurnedOffTheWriteIsNotReadBackAndTheSettingIsKept) {
  auto* check = Find<QAction>("Sprawdzaj1");
  EXPECT_TRUE(check->isCheckable());
  EXPECT_TRUE(check->isChecked()) << "on by default";
  check->trigger();
  EXPECT_FALSE(window->settings().ReadBackEnabled());
  Login();
  Read();
  // The same fault as in the test above, where it raised an error box. Here the empty list of
  // boxes shows that nobody looked.
  port.controller().SetFaults({.misstoreParameter = 3});
  TypeInto(Find<QLineEdit>("Edit_Tel1"), "+48600100200");
  port.ClearWritten();
  Write();
  EXPECT_EQ(ConfigurationCodes(), Codes(5, 43));
  EXPECT_TRUE(services.boxes.empty());

  // A new window has to take the setting from where it was stored. The action is looked up again
  // because check came from the earlier window.
  CreateWindow();
  EXPECT_FALSE(Find<QAction>("Sprawdzaj1")->isChecked());
  Find<QAction>("Sprawdzaj1")->trigger();
  EXPECT_TRUE(window->settings().ReadBackEnabled());
}

TEST_F(WriteCheck, AReadBackWithoutAnswerEndsAsAnUnansweredReadDoes) {
  Login();
  Read();
  TypeInto(Find<QLineEdit>("Edit_LimitVoice"), "7");
  // The last write is answered; nothing after it is.
  port.onWrite = [this](const Bytes& frame) {
    // Code 43 is the last of the 20 writes, so the silence falls on the read-back and not on the
    // write.
    if (frame[1] == 43) port.controller().SetFaults({.silent = true});
  };
  Write();
  port.onWrite = nullptr;
  EXPECT_EQ(services.BoxTexts(), QStringList{kNoReply}) << "told once, by the wait";
  // Read code 42 pairs with write code 43. The missing answer concerns the check alone, and the
  // value 7 is already stored.
  EXPECT_EQ(port.controller().ParameterValue(42), Bytes{7}) << "the write itself went through";
  // A controller that stops answering ends the session, so the write button goes off even though
  // all values arrived.
  EXPECT_FALSE(window->session().LoggedIn());
  EXPECT_FALSE(Find("Icon_put")->isEnabled());
  EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
}

// A write that a failure cuts short ends visibly: the box says what failed and how far the
// write had got, the progress panel goes and the controls come back as the session stands.
TEST_F(WriteCheck, AWriteCutShortByAFailureSaysHowFarItGotAndGivesTheControlsBack) {
  // The failure is thrown from inside the port's write hook. sessionStands says whether login,
  // open port and buttons must survive it: a port error ends the session, a program error does
  // not.
  struct Case {
    const char* name;
    std::function<void()> fail;
    QString start;
    bool sessionStands;
  };
  const Case cases[] = {
      {"a write that timed out", [] { throw PortError("write timed out"); },
       QStringLiteral("Utracono połączenie z KR-4: błąd portu"), false},
      {"a failure of the program", [] { throw std::runtime_error("out of memory"); },
       QStringLiteral("Operację przerwano z powodu błędu programu: out of memory"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.boxes.clear();
    Login();
    Read();
    TypeInto(Find<QLineEdit>("Edit_Tel2"), "+48111222333");
    // The ninth write fails once it has gone out; the eighth was the last acknowledged.
    port.onWrite = [this, &c](const Bytes& frame) {
      // Index 8 is the ninth row, as the messages count rows from 1.
      if (frame[1] == ParameterTable()[8].writeCode) {
        port.onWrite = nullptr;
        c.fail();
      }
    };
    Write();
    port.onWrite = nullptr;
    ASSERT_EQ(services.BoxTexts().size(), 1) << services.BoxTexts().join(" | ").toStdString();
    const QString told = services.BoxTexts().front();
    EXPECT_TRUE(told.startsWith(c.start)) << told.toStdString();
    // The ending is the same for both failures, only the beginning names the cause. Row 9 is left
    // open because its frame went out but no acknowledgement came back.
    EXPECT_TRUE(told.endsWith(QStringLiteral(
        "\nPrzerwano zapis konfiguracji przy 30 %: KR-4 może mieć tylko część nowych wartości.\n"
        "KR-4 potwierdził wiersze 1–8 (od „PIN karty SIM” do „Wysoka”). Wiersz 9 („Powrót”) mógł "
        "zostać zapisany lub nie; dalszych nie wysłano.")))
        << told.toStdString();
    EXPECT_FALSE(Find("Panel_bar")->isVisibleTo(window.get()));
    EXPECT_EQ(window->session().LoggedIn(), c.sessionStands);
    EXPECT_EQ(port.IsOpen(), c.sessionStands) << "a port that failed a write is closed";
    EXPECT_EQ(Find("Icon_put")->isEnabled(), c.sessionStands);
    EXPECT_EQ(Find("Button_polacz")->isEnabled(), !c.sessionStands);
    // A session that survived is closed here, so that a case placed after it can log in from the
    // disconnected state.
    if (c.sessionStands) {
      QTest::mouseClick(Find("Button_rozlacz"), Qt::LeftButton);
    }
  }
}

}  // namespace
}  // namespace kr4::testing
