/*
 * Drives the configuration fields of a real main window and checks their text, colour and tooltips
 * as replies arrive, keys are typed, text is pasted or dropped, and spin buttons are clicked.
 * Replies are pushed straight into the window's link, so a test can set a field's starting state
 * without a login; the two tests that need the controller's side log in first. Colour is the
 * shared evidence: grey until read, pale once a reply fills the field, red once the user has
 * changed it. Many tests therefore put a field into a known colour before the step they check. The
 * groups are aliases of one fixture and differ only in name.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QWheelEvent>

#include "configuration_window.h"
#include "link/frames.h"
#include "main_window_fixture.h"
#include "platform/widgets/field_filter.h"

namespace kr4::testing {
namespace {

// Marks a value changed in the window and not yet confirmed by the controller.
const QColor kRed(255, 0, 0);
// Background of number, phone and temperature fields after a reply has filled them.
const QColor kPaleYellow(255, 255, 153);
// The same state for a message text such as Edit_IN1N, which has a shade of its own.
const QColor kPaleOrange(255, 204, 153);
// Not read from the controller since the login.
const QColor kNotRead(217, 217, 217);

// Check boxes are expected to keep this plain background when a reply sets them, unlike the edit
// fields, which turn pale.
QColor WindowColour() { return QPalette().color(QPalette::Base); }

// The text's bytes followed by the tail, as a read reply carries them.
Bytes TextReply(const QString& text, const Bytes& tail = {0}) {
  // The tail is a parameter because the terminator matters to some rows: {} leaves the zero byte
  // out, {0, 0} sends two, and the default sends one.
  Bytes payload = AsciiBytes(text.toStdString());
  payload.insert(payload.end(), tail.begin(), tail.end());
  return payload;
}

// Adds to the main window fixture a way to inject replies and a way to activate the window for
// tests that depend on focus.
class ConfigurationWindowTest : public MainWindowTest {
 protected:
  // A reply as if it had just come in from the controller.
  void Receive(std::uint8_t type, const Bytes& payload) {
    // The payload is wrapped in a complete reply frame, so the test goes through the link's own
    // frame handling and not directly to the field.
    window->line().link().Receive(BuildReplyFrame(type, payload));
  }

  // A window that has the focus, so that focus moves between its controls.
  void ShowActive() {
    // Qt delivers focus-in and focus-out events only within an active window. Without the wait,
    // setFocus could return before the window is active and the handlers under test would not run.
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
};

// ---- Read replies applied to their rows ----

using ConfigurationReplies = ConfigurationWindowTest;

// The operator is matched on the raw payload, not on the text shown: the same number selects
// T-MOBILE with one zero byte, but "inny" with none or with two.
TEST_F(ConfigurationReplies, OperatorIsChosenOnlyForTheNumberWithExactlyOneZeroByte) {
  struct Case {
    Bytes payload;
    QString chosen;
  };
  // The first three cases differ only in their tail. The last has a proper terminator but a number
  // that belongs to no listed operator.
  const std::vector<Case> cases = {
      {TextReply("+48602951111", {0}), "T-MOBILE"},
      {TextReply("+48602951111", {}), "inny"},
      {TextReply("+48602951111", {0, 0}), "inny"},
      {TextReply("+48790998250"), "PLAY"},
      {TextReply("+48111"), "inny"},
  };
  auto* combo = Find<QComboBox>("Combo_operator");
  for (const Case& test : cases) {
    // Three "inny" cases follow one another, so without this reset a reply that left the list
    // alone would still pass. "inny" is entry 4, so entry 0 differs from it.
    combo->setCurrentIndex(0);
    Receive(6, test.payload);
    EXPECT_EQ(combo->currentText(), test.chosen);
    EXPECT_EQ(Colour("Edit_operator"), kPaleYellow);
    EXPECT_EQ(Colour("Combo_operator"), kPaleYellow) << "the list keeps its own colour";
  }
  // The number of the last case is shown as received, even though no operator matches it.
  EXPECT_EQ(Text("Edit_operator"), "+48111");
}

// One byte carries two settings: bit 7 is the filter tick and the low seven bits are the limit.
// 0x85 is 128 + 5, so the box is ticked and the limit is 5; 0x7F gives 127 with no tick.
TEST_F(ConfigurationReplies, SmsLimitByteTicksTheFilterForBitSeven) {
  const std::vector<std::tuple<std::uint8_t, bool, QString>> cases = {
      {0x85, true, "5"}, {0x05, false, "5"}, {0x80, true, "0"}, {0x7F, false, "127"}};
  auto* filter = Find<QCheckBox>("BoxFiltrSMS");
  for (const auto& [byte, ticked, limit] : cases) {
    // Starting from the opposite state means the reply itself has to set the box, whichever way it
    // goes.
    filter->setChecked(!ticked);
    Receive(28, {byte});
    EXPECT_EQ(filter->isChecked(), ticked) << int(byte);
    EXPECT_EQ(Text("Edit_LimitSMS"), limit);
    EXPECT_EQ(Colour("Edit_LimitSMS"), kPaleYellow);
    EXPECT_EQ(Colour("BoxFiltrSMS"), WindowColour());
  }
}

TEST_F(ConfigurationReplies, TextsEndAtTheirFirstZeroByteAndAreShownWholePastTheLimit) {
  // The bytes after the zero must not reach the field, so "Alarm", 0, "xyz" shows as "Alarm".
  Receive(16, TextReply("Alarm", {0, 'x', 'y', 'z'}));
  EXPECT_EQ(Text("Edit_IN1N"), "Alarm");
  EXPECT_EQ(Colour("Edit_IN1N"), kPaleOrange);

  const QString fortyCharacters(40, QLatin1Char('w'));
  Receive(18, TextReply(fortyCharacters));
  EXPECT_EQ(Text("Edit_IN2N"), fortyCharacters) << "a reply longer than the field's limit is shown whole";
  // There is no zero byte here, so the text runs to the end of the payload. Its letters, spaces
  // and hyphens would be dropped if typed into this field.
  Receive(8, TextReply("TEL 600-100-200", {}));
  EXPECT_EQ(Text("Edit_Tel1"), "TEL 600-100-200") << "no key filter for what the controller sends";
}

TEST_F(ConfigurationReplies, FlagTemperatureAndNumberRows) {
  // The value 2 shows that the flag is not compared with 1 alone.
  Receive(40, {2});
  EXPECT_TRUE(Find<QCheckBox>("VoiceBox")->isChecked());
  EXPECT_EQ(Colour("VoiceBox"), WindowColour());
  Receive(40, {0});
  EXPECT_FALSE(Find<QCheckBox>("VoiceBox")->isChecked());

  // Temperatures travel as the value plus 128: 120 - 128 is -8 and 140 - 128 is +12. The payload
  // holds the minimum first, then the maximum.
  Receive(30, {120, 140});
  EXPECT_EQ(Text("TempMin"), "-8");
  EXPECT_EQ(Text("TempMax"), "+12");
  EXPECT_EQ(Colour("TempMin"), kPaleYellow);
  EXPECT_EQ(Colour("TempMax"), kPaleYellow);
  // The correction is a sign bit and a count of quarter degrees: 130 is 128 + 2, so minus two
  // quarters, -0,50.
  Receive(32, {130});
  EXPECT_EQ(Text("TempKorekta"), "-0,50");
  EXPECT_EQ(window->configuration().temperature().TempCorrectionCode, 130);
  // A zero from the controller is shown as it is, although clicking down from 1 does not reach it.
  Receive(34, {0});
  EXPECT_EQ(Text("TempZapisz"), "0");
  Receive(42, {255});
  EXPECT_EQ(Text("Edit_LimitVoice"), "255");
  EXPECT_EQ(Colour("Edit_LimitVoice"), kPaleYellow);
}

// A short payload must be dropped as a whole. Type 30 needs two bytes, so the single byte 5 must
// not change even the minimum.
TEST_F(ConfigurationReplies, PayloadsTooShortForTheirRowChangeNothing) {
  FillEveryParameter(*window);
  const auto before = ConfigurationOf(*window);
  for (const auto& [type, payload] : std::vector<std::pair<std::uint8_t, Bytes>>{
           {28, {}}, {30, {5}}, {32, {}}, {34, {}}, {40, {}}, {42, {}}}) {
    Receive(type, payload);
  }
  EXPECT_EQ(ConfigurationOf(*window), before);
  // Equal values alone would not show that the row was ignored: a field marked as read would have
  // lost its red, and the user's change would look confirmed.
  for (const char* name :
       {"Edit_LimitSMS", "TempMin", "TempMax", "TempKorekta", "TempZapisz", "Edit_LimitVoice"}) {
    EXPECT_EQ(Colour(name), kRed) << name;
  }
}

// Byte 0x81 has no character in CP1250. It is shown as U+FFFD, which cannot be turned back into a
// byte, so the write is refused with a message naming the field.
TEST_F(ConfigurationReplies, TextOfAnUndefinedByteIsShownAndRefusedForTheWrite) {
  Login();
  Receive(20, Bytes{'A', 0x81, 'B', 0});
  EXPECT_EQ(Text("Edit_IN1A"), QString::fromUtf8("A\uFFFDB"));
  // Counted after the login and its frames, so any growth could come only from the refused write.
  const std::size_t written = port.Written().size();
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
  EXPECT_EQ(services.BoxTexts(), QStringList{"Nieprawidłowa wartość: Powrót „A\uFFFDB” – niedozwolony znak"});
  EXPECT_EQ(port.Written().size(), written);
}

// ---- Key filters: typed, pasted and dropped text alike ----

using FieldEditors = ConfigurationWindowTest;

// One input and what the field keeps of it; the typing, paste and drop tests share the list, so
// the three routes must agree.
struct FilterCase {
  const char* field;
  QString entered;
  QString kept;
};

const std::vector<FilterCase>& FilterCases() {
  // Characters are filtered before the length is cut: "1a-2 3" becomes "123" and then "12",
  // whereas cutting first would leave only "1". Message texts keep what CP1250 can hold, so the
  // Polish letters and € stay, while 日本, ï and ✓ go. Removing 日本 leaves the spaces on both sides
  // of it, hence the double space.
  static const std::vector<FilterCase> cases = {
      {"Edit_haslo", "12a-3 45", "1234"},
      {"Edit_pin", "9x8+7 6 5", "9876"},
      {"Edit_LimitSMS", "1a-2 3", "12"},
      {"Edit_LimitVoice", "3-0a05", "300"},
      {"Edit_operator", "+48 501-200 777 9", "+485012007779"},
      {"Edit_Tel1", "+48a600 100 200 300", "+486001002003"},
      {"Edit_Tel4", "tel. +48 22", "+4822"},
      {"Edit_Out2zal", "S T A", "STA"},
      {"Edit_Out2zal", "STAN X", "STAN"},
      {"Edit_IN1N", "Zażółć gęślą jaźń € 日本 ok", "Zażółć gęślą jaźń €  ok"},
      {"Edit_IN3A", QString(35, QLatin1Char('x')), QString(30, QLatin1Char('x'))},
      {"Edit_IN4N", QString(35, QLatin1Char('y')), QString(30, QLatin1Char('y'))},
      {"Edit_IN4A", "Ünïcödé ✓", "Üncödé "},
  };
  return cases;
}

TEST_F(FieldEditors, TypedTextKeepsOnlyTheFieldsCharactersUpToItsLimit) {
  for (const FilterCase& test : FilterCases()) {
    SCOPED_TRACE(std::string(test.field) + " typed \"" + test.entered.toStdString() + '"');
    TypeInto(Edit(test.field), test.entered);
    EXPECT_EQ(Text(test.field), test.kept);
  }
}

TEST_F(FieldEditors, PastedAndDroppedTextIsFilteredLikeTypedText) {
  for (const FilterCase& test : FilterCases()) {
    SCOPED_TRACE(std::string(test.field) + " pasted \"" + test.entered.toStdString() + '"');
    QLineEdit* field = Edit(test.field);
    // The limit counts text already in the field, so leftovers from the case before would take up
    // room.
    field->clear();
    QGuiApplication::clipboard()->setText(test.entered);
    field->paste();
    EXPECT_EQ(field->text(), test.kept);

    field->clear();
    QMimeData dragged;
    dragged.setText(test.entered);
    // A drop is preceded by an enter event in a real drag, and both are sent here directly to the
    // field, with no mouse movement involved.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    EXPECT_EQ(field->text(), test.kept) << "dropped";
  }
}

// The PIN field starts full with four digits, so the 5 is refused by the limit and the letter and
// hyphen by the filter.
TEST_F(FieldEditors, ARefusedKeyOrPasteLeavesTextSelectionAndColourAsTheyWere) {
  QLineEdit* pin = Edit("Edit_pin");
  ASSERT_EQ(pin->text(), "5816");
  ASSERT_EQ(Colour("Edit_pin"), kNotRead);
  QTest::keyClicks(pin, "5a-");
  pin->selectAll();
  QTest::keyClicks(pin, "x");
  QGuiApplication::clipboard()->setText("abc");
  pin->paste();
  EXPECT_EQ(pin->text(), "5816");
  EXPECT_EQ(pin->selectedText(), "5816") << "a refused key does not delete the selection";
  EXPECT_EQ(Colour("Edit_pin"), kNotRead) << "nothing changed, nothing marked";

  // Clears the selection and puts the cursor at the end, so Backspace removes only the 6: "5816"
  // becomes "581", then the 1 fits and the 2 does not.
  pin->end(false);
  QTest::keyClick(pin, Qt::Key_Backspace);
  QTest::keyClicks(pin, "12");
  EXPECT_EQ(pin->text(), "5811") << "the limit keeps the second digit out";
  EXPECT_EQ(Colour("Edit_pin"), kRed);
}

// The limit applies to what the user adds, not to text already there. One Backspace leaves 39
// characters, still over 30, and the field must not cut the rest.
TEST_F(FieldEditors, ATextPastTheLimitFromTheProgramCanBeShortenedButNotLengthened) {
  QLineEdit* field = Edit("Edit_IN1N");
  const QString fortyCharacters(40, QLatin1Char('w'));
  Receive(16, TextReply(fortyCharacters));
  field->end(false);
  QTest::keyClicks(field, "z");
  EXPECT_EQ(field->text(), fortyCharacters);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QString(39, QLatin1Char('w')));
  EXPECT_EQ(Colour("Edit_IN1N"), kRed);
}

TEST_F(FieldEditors, EveryParameterFieldTurnsRedWhenItsTextChanges) {
  for (const char* name : kConfigurationEdits) {
    EXPECT_NE(Colour(name), kRed) << name;
    // With the old text selected, the digit replaces it; in a field already at its limit, an added
    // digit would be refused and nothing would change.
    Edit(name)->selectAll();
    QTest::keyClicks(Edit(name), "1");
    EXPECT_EQ(Colour(name), kRed) << name;
  }
}

// Each limited text field counts down the characters it still takes, as its row of the
// parameter table limits them, while typing and when the controller's text fills it.
TEST_F(FieldEditors, TheTextFieldsCountTheCharactersLeft) {
  struct Case {
    const char* field;
    const char* counter;
    int limit;
  };
  const Case cases[] = {
      {"Edit_IN1N", "Znaki_IN1N", 30}, {"Edit_IN1A", "Znaki_IN1A", 30}, {"Edit_IN2N", "Znaki_IN2N", 30},
      {"Edit_IN2A", "Znaki_IN2A", 30}, {"Edit_IN3A", "Znaki_IN3A", 30}, {"Edit_IN4N", "Znaki_IN4N", 30},
      {"Edit_IN4A", "Znaki_IN4A", 30}, {"Edit_Out2zal", "Znaki_Out2zal", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const auto* counter = Find<QLabel>(c.counter);
    ASSERT_NE(counter, nullptr);
    // Checked before any typing, so the counter must already be right for the text the window
    // starts with.
    EXPECT_EQ(counter->text().toStdString(), std::to_string(c.limit - Edit(c.field)->text().size()));
    Edit(c.field)->clear();
    EXPECT_EQ(counter->text().toStdString(), std::to_string(c.limit));
    QTest::keyClicks(Edit(c.field), "ABC");
    EXPECT_EQ(counter->text().toStdString(), std::to_string(c.limit - 3));
    // "ABC" is already there, so only 27 of these 40 fit a limit of 30, and only one fits the
    // limit of 4.
    QTest::keyClicks(Edit(c.field), QString(40, QLatin1Char('w')));
    EXPECT_EQ(counter->text().toStdString(), "0") << "typing stops at the limit";
    QTest::keyClick(Edit(c.field), Qt::Key_Backspace);
    EXPECT_EQ(counter->text().toStdString(), "1");
  }
  // A text from the controller longer than the limit is shown whole and leaves none.
  Receive(18, TextReply(QString(40, QLatin1Char('w'))));
  // 30 - 40 would be negative; the counter stops at 0.
  EXPECT_EQ(Find<QLabel>("Znaki_IN2N")->text().toStdString(), "0");
  Receive(16, TextReply("Alarm"));
  EXPECT_EQ(Find<QLabel>("Znaki_IN1N")->text().toStdString(), "25");
}

// A field with a hint of its own keeps it beside the words of its state, which change.
TEST_F(FieldEditors, AFieldsHintShowsWithItsStateInTheTooltip) {
  // The tooltip is the hint, a line break and the words for the state, which must change from "not
  // read" to "changed" as soon as the text does.
  for (const auto& [name, hint] : {std::pair{"Edit_pin", "PIN karty SIM (4 cyfry)"},
                                   std::pair{"Edit_LimitSMS", "Dobowy limit SMS"}}) {
    EXPECT_EQ(Edit(name)->toolTip().toStdString(), std::string(hint) + "\nWartość nieodczytana z KR-4")
        << name;
    Edit(name)->selectAll();
    QTest::keyClicks(Edit(name), "1");
    EXPECT_EQ(Edit(name)->toolTip().toStdString(),
              std::string(hint) + "\nZmieniono, KR-4 ma jeszcze poprzednią wartość")
        << name;
  }
  // The read replaces the edits made above, so the state line disappears and only the hint, if
  // there is one, is left.
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  EXPECT_EQ(Edit("Edit_pin")->toolTip().toStdString(), "PIN karty SIM (4 cyfry)") << "a confirmed field shows its hint alone";
  EXPECT_EQ(Edit("Edit_Tel1")->toolTip().toStdString(), "") << "a field without a hint shows nothing once confirmed";
}

// PIN and access code need their full four digits, or "5816" returns; an empty limit becomes 0. A
// phone number may stay empty, so Edit_Tel1 is left as it is.
TEST_F(FieldEditors, LeavingAFieldTooShortPutsItsDefaultBack) {
  struct Case {
    const char* field;
    QString left;
    QString after;
  };
  const std::vector<Case> cases = {
      {"Edit_pin", "123", "5816"}, {"Edit_pin", "1234", "1234"},   {"Edit_haslo", "12", "5816"},
      {"Edit_haslo", "", "5816"},  {"Edit_haslo", "2468", "2468"}, {"Edit_LimitSMS", "", "0"},
      {"Edit_LimitSMS", "5", "5"}, {"Edit_LimitVoice", "", "0"},   {"Edit_LimitVoice", "42", "42"},
      {"Edit_Tel1", "", ""},
  };
  ShowActive();
  QWidget* elsewhere = Find("Edit_IN1N");
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.field) + " left with \"" + test.left.toStdString() + '"');
    QLineEdit* field = Edit(test.field);
    field->setFocus(Qt::TabFocusReason);
    TypeInto(field, test.left);
    // Moving the focus away is what triggers the check; the text is not corrected while it is
    // still being typed.
    elsewhere->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->text(), test.after);
  }
}

// A box is marked on gaining the focus, not on a change of its tick, so setChecked leaves the
// colour alone and the focus leaves the tick alone.
TEST_F(FieldEditors, CheckBoxesTurnRedWhenTheyTakeTheFocusTickedOrNot) {
  ShowActive();
  for (const char* name : {"BoxFiltrSMS", "VoiceBox"}) {
    auto* box = Find<QCheckBox>(name);
    const QColor before = Colour(name);
    box->setChecked(true);
    EXPECT_EQ(Colour(name), before) << "ticking by the program does not mark the box";
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Colour(name), kRed) << name;
    EXPECT_TRUE(box->isChecked());
  }
}

TEST_F(FieldEditors, ClosingTheOperatorListSetsTheNumberOfTheEntryNowChosen) {
  ShowActive();
  auto* combo = Find<QComboBox>("Combo_operator");
  QLineEdit* number = Edit("Edit_operator");

  // Closed without a pick on the entry that matches: the text stays, so does the colour.
  combo->showPopup();
  // Events queued by the closing list are run before the checks, so a late change to the number
  // would be noticed.
  combo->hidePopup();
  QCoreApplication::processEvents();
  EXPECT_EQ(number->text(), "+48501200777");
  EXPECT_EQ(Colour("Edit_operator"), kNotRead);

  // A pick made in the list with the keyboard.
  combo->showPopup();
  // The keys go to the list's own view, which has the keyboard while the list is open, and not to
  // the combo box.
  QWidget* list = combo->view();
  for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return number->text() == "+48790998250"; }, 2000))
      << number->text().toStdString();
  EXPECT_EQ(combo->currentText(), "PLAY");
  EXPECT_EQ(Colour("Edit_operator"), kRed);

  // "inny" with a number typed in: opening and closing the list empties the number.
  combo->setCurrentIndex(4);
  TypeInto(number, "+48123");
  combo->showPopup();
  QTest::keyClick(list, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return number->text().isEmpty(); }, 2000));
  EXPECT_EQ(combo->currentText(), "inny");
}

// The wheel changes the choice without opening the list, so this path cannot rely on the list's
// closing to set the number.
TEST_F(FieldEditors, TheWheelOverTheOperatorListSetsTheNumberAndMarksIt) {
  ShowActive();
  auto* combo = Find<QComboBox>("Combo_operator");
  // Gives the field its read colour first, so the red at the end can come only from the wheel.
  Receive(6, TextReply("+48501200777"));  // ORANGE, as the controller holds it
  ASSERT_EQ(combo->currentText(), "ORANGE");
  ASSERT_EQ(Colour("Edit_operator"), kPaleYellow);

  const QPointF centre = QRectF(combo->rect()).center();
  // An angle delta of -120 is one notch of a standard wheel, turned towards the user.
  QWheelEvent down(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(combo, &down);

  ASSERT_NE(combo->currentText(), "ORANGE") << "the wheel moved the choice";
  EXPECT_NE(Text("Edit_operator"), "+48501200777") << "the SMS centre follows the operator";
  EXPECT_EQ(Colour("Edit_operator"), kRed);
}

// ---- Temperature settings ----

using TemperatureSettings = ConfigurationWindowTest;

// No reply has come in yet, so these are the window's own starting values, and their grey says
// they are not the controller's.
TEST_F(TemperatureSettings, StartAtTheirDefaultsMarkedNotRead) {
  EXPECT_EQ(Text("TempMin"), "+4");
  EXPECT_EQ(Text("TempMax"), "+10");
  EXPECT_EQ(Text("TempKorekta"), "+0,0");
  EXPECT_EQ(Text("TempZapisz"), "60");
  for (const char* name : kTemperatureFields) EXPECT_EQ(Colour(name), kNotRead) << name;
}

TEST_F(TemperatureSettings, ThresholdsStopAtTheirEndsAndAnUnchangedTextKeepsItsColour) {
  // Codes 0 and 255 are the ends of the range, shown as -128 and +127. A click past either end
  // changes no text, so the fields stay yellow.
  Receive(30, {0, 255});
  ClickSpin(*window, "SpinButton3", false, 1);
  ClickSpin(*window, "SpinButton2", true, 1);
  EXPECT_EQ(Text("TempMin"), "-128");
  EXPECT_EQ(Text("TempMax"), "+127");
  EXPECT_EQ(Colour("TempMin"), kPaleYellow);
  EXPECT_EQ(Colour("TempMax"), kPaleYellow);
  // One step inwards does change the text: code 0 becomes 1, shown as -127, and 255 becomes 254,
  // shown as +126.
  ClickSpin(*window, "SpinButton3", true, 1);
  ClickSpin(*window, "SpinButton2", false, 1);
  EXPECT_EQ(window->configuration().temperature().TempMinCode, 1);
  EXPECT_EQ(Text("TempMin"), "-127");
  EXPECT_EQ(Text("TempMax"), "+126");
  EXPECT_EQ(Colour("TempMin"), kRed);
  EXPECT_EQ(Colour("TempMax"), kRed);
}

// Stepping crosses zero without using 128, which would be a negative zero: down from 0 gives 129,
// and up from 129 gives 0. The ends hold at 254 (-31,50) and 127 (+31,75).
TEST_F(TemperatureSettings, CorrectionStepsByQuarterDegreesAndIsMarkedOnEveryClick) {
  struct Case {
    std::uint8_t from;
    bool up;
    std::uint8_t to;
    QString shown;
  };
  const std::vector<Case> cases = {
      {1, false, 0, "+0,0"},  {0, false, 129, "-0,25"},    {129, false, 130, "-0,50"},
      {129, true, 0, "+0,0"}, {254, false, 254, "-31,50"}, {127, true, 127, "+31,75"},
      {3, true, 4, "+1,0"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.from) + (test.up ? " up" : " down"));
    // Sets the code directly and refreshes the text from it; the background is then reset by hand,
    // since no reply has coloured the field.
    window->configuration().temperature().TempCorrectionCode = test.from;
    window->configuration().temperature().ShowTempCorrection();
    SetBackground(Find("TempKorekta"), kPaleYellow);
    ClickSpin(*window, "SpinButton1", test.up, 1);
    EXPECT_EQ(window->configuration().temperature().TempCorrectionCode, test.to);
    EXPECT_EQ(Text("TempKorekta"), test.shown);
    // Red is expected even at the ends, where the click changes nothing, unlike the minimum and
    // maximum fields.
    EXPECT_EQ(Colour("TempKorekta"), kRed);
  }
}

TEST_F(TemperatureSettings, LogIntervalStepsBetweenOneAnd255AndIsMarkedOnEveryClick) {
  struct Case {
    std::uint8_t from;
    bool up;
    QString shown;
  };
  // Clicking down stops at 1, but a 0 received from the controller stays 0 on a click down and
  // becomes 1 on a click up.
  const std::vector<Case> cases = {
      {1, false, "1"}, {255, true, "255"}, {0, false, "0"}, {0, true, "1"}, {60, false, "59"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.from) + (test.up ? " up" : " down"));
    // The reply restores both the value and the yellow background, so the red after the click
    // belongs to this case and not to the one before.
    Receive(34, {test.from});
    ASSERT_EQ(Colour("TempZapisz"), kPaleYellow);
    ClickSpin(*window, "SpinButton4", test.up, 1);
    EXPECT_EQ(Text("TempZapisz"), test.shown);
    EXPECT_EQ(Colour("TempZapisz"), kRed);
  }
}

}  // namespace
}  // namespace kr4::testing
