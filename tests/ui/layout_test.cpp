/*
 * Builds the main window and the about, port list, new password and firmware dialogs through their
 * layout functions and checks the result: names, texts, limits, colours, spoken names and measured
 * geometry. The main window tests share a fixture that builds a fresh window for each test, while
 * each dialog test builds its own. Most tests walk a table of controls and expected values, so one
 * run reports every mismatching row. Tests that measure sizes or positions first show the window
 * and let its layout settle, because widths and heights mean nothing before that. They then hand
 * it to the clipping and text-fit helpers, and some save a picture on the way, which has no effect
 * on the outcome.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <vector>

#include "layout_shots.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/clickable_label.h"
#include "platform/widgets/field_filter.h"
#include "platform/widgets/spin_button.h"
#include "platform/widgets/text_colour.h"
#include "session/status_text.h"
#include "settings.h"
#include "shown_text_colour.h"
#include "ui/firmware/firmware_window_layout.h"
#include "ui/main_window/about_window_layout.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/session/new_password_window_layout.h"
#include "ui/session/port_list_window_layout.h"
#include "version.h"

namespace kr4 {
namespace {

// The expected colours are literals kept apart from the layout code, so changing a field's colour
// there fails FieldsStartInTheirColours until the value here or the row in that test is changed
// too.
const QColor kPaleYellow(255, 255, 153);
const QColor kPaleOrange(255, 204, 153);
const QColor kPaleGreen(204, 255, 153);
const QColor kSkyBlue(166, 202, 240);
const QColor kRed(255, 0, 0);

using testing::SaveShotIfAsked;

// Brings a window to its final geometry; call it before reading any width, height or position. The
// window needs a layout of its own, since layout() is used unchecked. ASSERT_TRUE leaves only this
// helper when the window is not exposed in time: the failure is recorded, but the calling test
// carries on.
void ShowAndLayOut(QWidget& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // activate() redoes a pending layout at once, and processEvents() then delivers the resize and
  // layout events that this posted to the widgets further down. Without both, a test could measure
  // sizes from before the last pass.
  window.layout()->activate();
  QCoreApplication::processEvents();
}

// A text as shown: a single & marks the next letter as the mnemonic and is not shown, "&&"
// shows one &.
QString Shown(const QString& text) {
  // "&Plik" gives "Plik": at the & the index steps on to P, which is appended like any other
  // letter. "A && B" gives "A & B", as the second & is the character stepped to. A lone & at the
  // very end has nothing after it, so the loop stops and drops it.
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
    shown += text[i];
  }
  return shown;
}

// Takes a QObject because menu entries are QAction objects and not widgets, yet share the tables
// with them. Buttons, actions and group boxes go through Shown, so expected texts are written
// without mnemonic marks; edits and labels are compared as stored. A kind not listed here adds a
// failure as well as returning an empty text, so a row expecting "" cannot pass by accident.
QString TextOf(const QObject* object) {
  if (auto* edit = qobject_cast<const QLineEdit*>(object)) return edit->text();
  if (auto* label = qobject_cast<const QLabel*>(object)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(object)) return Shown(button->text());
  if (auto* action = qobject_cast<const QAction*>(object)) return Shown(action->text());
  if (auto* group = qobject_cast<const QGroupBox*>(object)) return Shown(group->title());
  ADD_FAILURE() << "no text for " << object->objectName().toStdString();
  return {};
}

// QWidget and QAction have no common isEnabled(), but both expose the Qt property "enabled", so
// one table can hold both. An object without that property would read as false.
bool IsEnabled(const QObject* object) { return object->property("enabled").toBool(); }

// A label or a button shows its whole text when it has at least the room it asks for.
void ExpectNotClipped(const QWidget& root) {
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    // A control hidden inside the window may never have been given a size, so it is passed over.
    // To have it checked, show it first, as TheTransferPanelFitsWhenShown does with Panel_bar.
    if (!widget->isVisibleTo(&root)) continue;
    const bool hasText = qobject_cast<const QLabel*>(widget) != nullptr ||
                         qobject_cast<const QPushButton*>(widget) != nullptr ||
                         qobject_cast<const QCheckBox*>(widget) != nullptr;
    if (!hasText) continue;
    // expandedTo takes the larger value in each direction separately: hints of 50x24 and 60x20
    // demand 60x24. Both hints are used because either one alone may be the smaller.
    const QSize needed = widget->minimumSizeHint().expandedTo(widget->sizeHint());
    EXPECT_GE(widget->width(), needed.width()) << TextOf(widget).toStdString();
    EXPECT_GE(widget->height(), needed.height()) << TextOf(widget).toStdString();
  }
}

// The text fits inside the edit's frame, with the few pixels QLineEdit keeps for itself.
void ExpectTextFits(QLineEdit* edit, const QString& text) {
  // The text stays in the edit afterwards. It is read back first because an edit with too small a
  // maxLength shortens it silently, and the shorter text might then fit and hide the loss.
  edit->setText(text);
  EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString() << " drops characters";
  // With a contents width of 100 pixels the text may take 95: two are set aside on each side and
  // one more on top.
  const int available = edit->contentsRect().width() - 2 * 2 - 1;
  EXPECT_LE(edit->fontMetrics().horizontalAdvance(text), available)
      << edit->objectName().toStdString() << " cuts \"" << text.toStdString() << '"';
}

// GoogleTest creates a new fixture object for every test, so a test may change texts or show
// panels without disturbing the next one. The window is a member, so a QApplication has to exist
// before a test starts. SetUp only builds the window; a test that measures anything must call
// ShowAndLayOut itself.
class MainWindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { c = BuildMainWindowLayout(window); }

  QMainWindow window;
  // Plain pointers to the controls inside the window. They are good only while the window lives,
  // which within a test they share.
  MainWindowControls c{};
};

// Ties each member of the controls structure to the object name of the same spelling. A control
// added to the structure needs a row here to be covered.
TEST_F(MainWindowLayoutTest, EveryControlCarriesItsNameOnce) {
  const std::vector<std::pair<const char*, QObject*>> controls = {
      {"MainMenu", c.MainMenu},
      {"Odczyt1", c.Odczyt1},
      {"Zapis1", c.Zapis1},
      {"Pobierz1", c.Pobierz1},
      {"Zapisz1", c.Zapisz1},
      {"Oprogramie1", c.Oprogramie1},
      {"MenuPlik", c.MenuPlik},
      {"DziennikTransmisji1", c.DziennikTransmisji1},
      {"RaportDiagnostyczny1", c.RaportDiagnostyczny1},
      {"PanelKomunikacji", c.PanelKomunikacji},
      {"ButtonCOM", c.ButtonCOM},
      {"ComCombo", c.ComCombo},
      {"Label_haslo", c.Label_haslo},
      {"Edit_haslo", c.Edit_haslo},
      {"Button_polacz", c.Button_polacz},
      {"Button_rozlacz", c.Button_rozlacz},
      {"Edit_status", c.Edit_status},
      {"Edit_logon", c.Edit_logon},
      {"Icon_get", c.Icon_get},
      {"Icon_put", c.Icon_put},
      {"GroupBox3", c.GroupBox3},
      {"Button_zmiana_hasla", c.Button_zmiana_hasla},
      {"ButtonRestart", c.ButtonRestart},
      {"ButtonResetlimit", c.ButtonResetlimit},
      {"ButtonCzas", c.ButtonCzas},
      {"ButtonFirmware", c.ButtonFirmware},
      {"ButtonKasuj", c.ButtonKasuj},
      {"Combo_operator", c.Combo_operator},
      {"Edit_operator", c.Edit_operator},
      {"Edit_pin", c.Edit_pin},
      {"Edit_Tel1", c.Edit_Tel1},
      {"Edit_Tel2", c.Edit_Tel2},
      {"Edit_Tel3", c.Edit_Tel3},
      {"Edit_Tel4", c.Edit_Tel4},
      {"GroupBox1", c.GroupBox1},
      {"Edit_IN1N", c.Edit_IN1N},
      {"Edit_IN1A", c.Edit_IN1A},
      {"Edit_IN2N", c.Edit_IN2N},
      {"Edit_IN2A", c.Edit_IN2A},
      {"Edit_IN3A", c.Edit_IN3A},
      {"Edit_IN4N", c.Edit_IN4N},
      {"Edit_IN4A", c.Edit_IN4A},
      {"Edit_Out2zal", c.Edit_Out2zal},
      {"LabelSMS", c.LabelSMS},
      {"Edit_LimitSMS", c.Edit_LimitSMS},
      {"BoxFiltrSMS", c.BoxFiltrSMS},
      {"LabelVoice", c.LabelVoice},
      {"Edit_LimitVoice", c.Edit_LimitVoice},
      {"VoiceBox", c.VoiceBox},
      {"GroupBox4", c.GroupBox4},
      {"Temp", c.Temp},
      {"TempMin", c.TempMin},
      {"SpinButton3", c.SpinButton3},
      {"TempMax", c.TempMax},
      {"SpinButton2", c.SpinButton2},
      {"TempKorekta", c.TempKorekta},
      {"SpinButton1", c.SpinButton1},
      {"TempZapisz", c.TempZapisz},
      {"SpinButton4", c.SpinButton4},
      {"GroupBox7", c.GroupBox7},
      {"AC230", c.AC230},
      {"Udc", c.Udc},
      {"BarRSSI", c.BarRSSI},
      {"LabelZd", c.LabelZd},
      {"TextWersja", c.TextWersja},
      {"StatusBar", c.StatusBar},
      {"StatusPanel", c.StatusPanel},
      {"GroupBox2", c.GroupBox2},
      {"trm", c.trm},
      {"ButtonPobierz", c.ButtonPobierz},
      {"ButtonSTOP", c.ButtonSTOP},
      {"TempBar", c.TempBar},
      {"ButtonZapisz", c.ButtonZapisz},
      {"Button1", c.Button1},
      {"ButtonWykres", c.ButtonWykres},
      {"ButtonPodglad", c.ButtonPodglad},
      {"Panel_bar", c.Panel_bar},
      {"Bar", c.Bar},
      {"Label_Bar", c.Label_Bar},
  };
  for (const auto& [name, control] : controls) {
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->objectName(), QString::fromLatin1(name));
    // The search goes through the whole tree below the window. A count of 0 means the control was
    // never given a place in the window, and 2 means another object took the same name and a
    // lookup by name could return either.
    EXPECT_EQ(window.findChildren<QObject*>(QString::fromLatin1(name)).size(), 1) << name;
  }
}

TEST_F(MainWindowLayoutTest, ControlsStartWithTheirTexts) {
  // The version comes from the same constant the program uses, so a new release number needs no
  // change here. The title has a space between "v" and the number; the about window's name has
  // none.
  EXPECT_EQ(window.windowTitle(),
            QStringLiteral("Konfigurator KR-4 v ") + QString::fromLatin1(version::kVersion));
  const std::vector<std::pair<QObject*, QString>> texts = {
      {c.ButtonCOM, "COM ?"},
      {c.Label_haslo, "HASŁO"},
      {c.Edit_haslo, settings::kDefaultAccessCode},
      {c.Button_polacz, "POŁĄCZ"},
      {c.Button_rozlacz, "ROZŁĄCZ"},
      {c.Edit_status, "ROZŁĄCZONY"},
      {c.Edit_logon, "WYLOGOWANY"},
      {c.Odczyt1, "Odczyt"},
      {c.Zapis1, "Zapis"},
      {c.Pobierz1, "Odczyt"},
      {c.Zapisz1, "Zapisz"},
      {c.Oprogramie1, "O programie"},
      {c.DziennikTransmisji1, "Dziennik transmisji"},
      {c.RaportDiagnostyczny1, "Zapisz raport diagnostyczny…"},
      {c.GroupBox3, "Opcje KR-4"},
      {c.Button_zmiana_hasla, "Zmiana hasła"},
      {c.ButtonRestart, "Restart KR-4"},
      {c.ButtonResetlimit, "Zeruj liczniki"},
      {c.ButtonCzas, "Ustaw zegar"},
      {c.ButtonFirmware, "Aktualizacja"},
      {c.ButtonKasuj, "Kasuj historie"},
      {c.Edit_operator, "+48501200777"},
      {c.Edit_pin, settings::kDefaultSimPin},
      {c.Edit_Tel1, ""},
      {c.Edit_Tel4, ""},
      {c.GroupBox1, "Ustawienia SMS"},
      {c.Edit_IN1N, ""},
      {c.Edit_IN4A, ""},
      {c.Edit_Out2zal, ""},
      {c.LabelSMS, "0 z"},
      {c.Edit_LimitSMS, "0"},
      {c.BoxFiltrSMS, "Filtr SMS"},
      {c.LabelVoice, "0 z"},
      {c.Edit_LimitVoice, "0"},
      {c.VoiceBox, "Dzwoń na alarm temepratury"},
      {c.GroupBox4, "Ustawienia temperatury"},
      {c.Temp, ""},
      {c.TempMin, "05"},
      {c.TempMax, "10"},
      {c.TempKorekta, "0,0"},
      {c.TempZapisz, "60"},
      {c.GroupBox7, "Stan KR-4"},
      {c.AC230, ""},
      {c.Udc, ""},
      {c.LabelZd, "Zd: 0"},
      {c.TextWersja, "KR-4 v ..."},
      {c.StatusPanel, ""},
      {c.GroupBox2, "Historia temperatury"},
      {c.ButtonPobierz, "START"},
      {c.ButtonSTOP, "STOP"},
      {c.ButtonZapisz, "Zapisz do pliku"},
      {c.Button1, "Drukuj"},
      {c.ButtonWykres, "Wykres"},
      {c.ButtonPodglad, "Podgląd wydruku"},
      {c.Label_Bar, "Pobieram konfiguracje"},
  };
  for (const auto& [control, text] : texts) {
    // The narrow literals in the table become QString by way of UTF-8, so this source has to stay
    // UTF-8 for the Polish letters to match.
    EXPECT_EQ(TextOf(control), text) << control->objectName().toStdString();
  }
  // Compares the menus as a list, so their order across the bar counts as well as their texts. The
  // operators below are compared the same way, with ORANGE expected at index 0 and selected.
  QStringList menus;
  for (QAction* menu : c.MainMenu->actions()) menus << Shown(menu->text());
  EXPECT_EQ(menus, QStringList({"Plik", "Dane", "Info", "Pomoc"}));

  QStringList operators;
  for (int i = 0; i < c.Combo_operator->count(); ++i) operators << c.Combo_operator->itemText(i);
  EXPECT_EQ(operators, QStringList({"ORANGE", "T-MOBILE", "PLUS", "PLAY", "inny"}));
  EXPECT_EQ(c.Combo_operator->currentIndex(), 0);
  EXPECT_EQ(c.ComCombo->count(), 0);
  EXPECT_FALSE(c.ComCombo->isEditable());
  EXPECT_FALSE(c.BoxFiltrSMS->isChecked());
  EXPECT_FALSE(c.VoiceBox->isChecked());
  EXPECT_TRUE(c.trm->toPlainText().isEmpty());
  EXPECT_TRUE(c.trm->acceptRichText());
  // With the bar always present the room for text is the same for a short and a long history. A
  // bar that appeared only when needed would narrow the lines later, and
  // AHistoryLineFitsOnOneLine, which measures a single line, would not notice.
  EXPECT_EQ(c.trm->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(c.trm->isReadOnly()) << "the operator may edit the history before saving it";
}

TEST_F(MainWindowLayoutTest, EditsTakeTheirLengthLimitsEchoAndReadOnlyFlags) {
  struct Case {
    QLineEdit* edit;
    int maxLength;
    QLineEdit::EchoMode echo;
    bool readOnly;
  };
  constexpr int kFree = 32767;  // QLineEdit's own limit
  const auto normal = QLineEdit::Normal;
  const auto hidden = QLineEdit::Password;
  const std::vector<Case> cases = {
      {c.Edit_haslo, 4, hidden, false},      {c.Edit_pin, 4, hidden, false},
      {c.Edit_operator, 13, normal, false},  {c.Edit_Tel1, 13, normal, false},
      {c.Edit_Tel2, 13, normal, false},      {c.Edit_Tel3, 13, normal, false},
      {c.Edit_Tel4, 13, normal, false},      {c.Edit_IN1N, 30, normal, false},
      {c.Edit_IN2N, 30, normal, false},      {c.Edit_IN1A, 30, normal, false},
      {c.Edit_IN2A, 30, normal, false},      {c.Edit_IN3A, 30, normal, false},
      {c.Edit_IN4N, 30, normal, false},      {c.Edit_IN4A, 30, normal, false},
      {c.Edit_Out2zal, 4, normal, false},    {c.Edit_LimitSMS, 2, normal, false},
      {c.Edit_LimitVoice, 3, normal, false}, {c.TempMin, kFree, normal, true},
      {c.TempMax, kFree, normal, true},      {c.TempKorekta, kFree, normal, true},
      {c.TempZapisz, kFree, normal, true},   {c.Temp, kFree, normal, true},
      {c.AC230, kFree, normal, true},        {c.Udc, kFree, normal, true},
      {c.Edit_status, kFree, normal, true},  {c.Edit_logon, kFree, normal, true},
  };
  for (const Case& test : cases) {
    // The checks below carry no message of their own; the trace adds the edit's name to each
    // failure in this round.
    SCOPED_TRACE(test.edit->objectName().toStdString());
    // An editable field's limit is its filter's: it holds for what the operator types,
    // while the program's own texts go in whole.
    const FieldFilter* filter = FieldFilter::Of(test.edit);
    // For Edit_haslo the filter answers 4 while the edit's own maxLength stays 32767, which the
    // next line demands. An edit without a filter falls back to its own maxLength, so its row can
    // only hold kFree: any other number would contradict that next line.
    EXPECT_EQ(filter != nullptr ? filter->maxLength() : test.edit->maxLength(), test.maxLength);
    EXPECT_EQ(test.edit->maxLength(), kFree);
    EXPECT_EQ(test.edit->echoMode(), test.echo);
    EXPECT_EQ(test.edit->isReadOnly(), test.readOnly);
  }
}

// Covers the state before any connection. Buttons that act on a logged-in controller start
// disabled, and so do both connection buttons; choosing a port, typing the password, reading and
// writing files and opening the firmware window are expected to be available already.
TEST_F(MainWindowLayoutTest, SessionControlsStartInTheLoggedOutState) {
  const std::vector<std::pair<QObject*, bool>> states = {
      {c.ButtonCOM, true},
      {c.ComCombo, true},
      {c.Edit_haslo, true},
      {c.Button_polacz, false},
      {c.Button_rozlacz, false},
      {c.Icon_get, false},
      {c.Icon_put, false},
      {c.Odczyt1, true},
      {c.Zapis1, true},
      {c.Pobierz1, false},
      {c.Zapisz1, false},
      {c.Oprogramie1, true},
      {c.Button_zmiana_hasla, false},
      {c.ButtonRestart, false},
      {c.ButtonResetlimit, false},
      {c.ButtonCzas, false},
      {c.ButtonFirmware, true},
      {c.ButtonKasuj, false},
      {c.ButtonPobierz, false},
      {c.ButtonSTOP, false},
      {c.ButtonZapisz, true},
      {c.Button1, true},
  };
  for (const auto& [control, enabled] : states) {
    // For a widget the property gives the effective state: a control inside a disabled group reads
    // as disabled even when it was never disabled itself. An expected true therefore also requires
    // that its parents are enabled.
    EXPECT_EQ(IsEnabled(control), enabled) << control->objectName().toStdString();
  }
  EXPECT_TRUE(c.Panel_bar->isHidden());
  EXPECT_EQ(c.Bar->minimum(), 0);
  EXPECT_EQ(c.Bar->maximum(), 100);
  EXPECT_EQ(c.TempBar->minimum(), 0);
  EXPECT_EQ(c.TempBar->position(), 0);
  EXPECT_EQ(c.BarRSSI->minimum(), 0);
  EXPECT_EQ(c.BarRSSI->maximum(), 20);
  EXPECT_EQ(c.BarRSSI->position(), 0);
}

TEST_F(MainWindowLayoutTest, FieldsStartInTheirColours) {
  // Read from the running application's palette and not fixed as a number, so the three
  // measured-value fields match under any desktop theme.
  const QColor buttonFace = QApplication::palette().color(QPalette::Button);
  const std::vector<std::pair<QWidget*, QColor>> colours = {
      {c.Edit_status, kRed},
      {c.Edit_logon, kRed},
      {c.Edit_IN1N, kPaleOrange},
      {c.Edit_IN2N, kPaleOrange},
      {c.Edit_IN4N, kPaleOrange},
      {c.Edit_IN1A, kPaleGreen},
      {c.Edit_IN3A, kPaleGreen},
      {c.Edit_IN4A, kPaleGreen},
      {c.Edit_IN2A, kSkyBlue},
      {c.Edit_Out2zal, kPaleYellow},
      {c.Edit_Tel1, kPaleYellow},
      {c.Edit_Tel2, kPaleYellow},
      {c.Edit_Tel3, kPaleYellow},
      {c.Edit_Tel4, kPaleYellow},
      {c.Combo_operator, kPaleYellow},
      {c.Edit_operator, kPaleYellow},
      {c.Edit_pin, kPaleYellow},
      {c.Edit_LimitSMS, kPaleYellow},
      {c.Edit_LimitVoice, kPaleYellow},
      {c.TempMin, kPaleYellow},
      {c.TempMax, kPaleYellow},
      {c.TempKorekta, kPaleYellow},
      {c.TempZapisz, kPaleYellow},
      {c.Temp, buttonFace},
      {c.AC230, buttonFace},
      {c.Udc, buttonFace},
  };
  for (const auto& [widget, colour] : colours) {
    EXPECT_EQ(Background(widget), colour) << widget->objectName().toStdString();
  }
  // Asks for the colour that is shown, through the helper the about window test uses too, and
  // pairs it with the underline that marks the text as something to click.
  EXPECT_EQ(testing::ShownTextColour(c.TextWersja), QColor(128, 128, 128));
  EXPECT_TRUE(c.TextWersja->font().underline());
  EXPECT_FALSE(c.BoxFiltrSMS->autoFillBackground()) << "check boxes keep their default colour";
  EXPECT_FALSE(c.VoiceBox->autoFillBackground());
}

TEST_F(MainWindowLayoutTest, HintsShowAsTooltips) {
  const std::vector<std::pair<QWidget*, QString>> hints = {
      {c.Edit_haslo, "Hasło dostępu (4 cyfry)"},
      {c.Button_polacz, "Połącz do sterownika KERT"},
      {c.Button_rozlacz, "Rozłącz od sterownika  KERT"},
      {c.Icon_get, "Odczytaj konfiguracje z KERT"},
      {c.Icon_put, "Zapisz konfiguracje do KERT"},
      {c.TextWersja, "Wersja frimware w sterowniku KERT"},
      {c.LabelZd, "Ilość zdarzeń do obsługi"},
      {c.LabelSMS, "Ilość wykorzystanych SMS z limitu dobowego"},
      {c.ButtonResetlimit, "Zeruje liczniki SMS i Voice"},
      {c.Edit_pin, "PIN karty SIM (4 cyfry)"},
      {c.Edit_LimitSMS, "Dobowy limit SMS"},
  };
  for (const auto& [widget, hint] : hints) {
    // Compared character for character: the two spaces before KERT in the hint of Button_rozlacz
    // and the spelling of each hint are part of what is expected. Correcting a hint in the layout
    // means correcting its row here.
    EXPECT_EQ(widget->toolTip(), hint) << widget->objectName().toStdString();
  }
  // Every button that does something to the controller says what.
  for (QWidget* button : {c.Button_zmiana_hasla, c.ButtonRestart, c.ButtonCzas, c.ButtonFirmware, c.ButtonKasuj,
                          c.ButtonPobierz, c.ButtonSTOP}) {
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
  }
}

// Covers what a screen reader says, in three steps: exact names for the listed fields, agreement
// between each label and the field it points at, and a sweep for fields that have no name at all.
TEST_F(MainWindowLayoutTest, FieldsAreSpokenByTheirLabelOrHint) {
  const std::vector<std::pair<QWidget*, QString>> names = {
      {c.Edit_haslo, "HASŁO"},
      {c.Combo_operator, "Operator GSM"},
      {c.Edit_operator, "Centrum SMS"},
      {c.Edit_pin, "PIN karty SIM"},
      {c.Edit_Tel1, "Telefon nr. 1"},
      {c.Edit_Tel4, "Telefon nr. 4"},
      {c.Edit_IN1N, "Brak"},
      {c.Edit_IN2N, "Wysoka"},
      {c.Edit_IN1A, "Powrót"},
      {c.Edit_IN2A, "Niska"},
      {c.Edit_IN3A, "Norma"},
      {c.Edit_IN4N, "Rozład."},
      {c.Edit_IN4A, "Naład."},
      {c.Edit_Out2zal, "Zapytanie o stan"},
      {c.Edit_LimitSMS, "Limit [24h]: SMS"},
      {c.Edit_LimitVoice, "Dzwon"},
      {c.Temp, "Aktualna temperatura :"},
      {c.TempMin, "Min"},
      {c.TempMax, "Max"},
      {c.TempKorekta, "Korekta temperatury"},
      {c.TempZapisz, "Zapis temp. co [min]"},
      {c.AC230, "Zasilacz 5V :"},
      {c.Udc, "Bateria :"},
      {c.BarRSSI, "Sygnał GSM:"},
      {c.Icon_get, "Odczytaj konfiguracje z KERT"},
      {c.Icon_put, "Zapisz konfiguracje do KERT"},
  };
  for (const auto& [widget, name] : names) {
    EXPECT_EQ(widget->accessibleName(), name) << widget->objectName().toStdString();
  }
  // A label points at the field it names.
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) {
      // simplified() trims the text and turns line breaks and runs of spaces into single spaces,
      // so a label broken over two lines still matches a one-line name. It leaves & in place, so a
      // mnemonic in such a label would show up as a mismatch.
      EXPECT_EQ(label->buddy()->accessibleName(), label->text().simplified()) << label->text().toStdString();
    }
  }
  // Nothing the operator can reach with the keyboard or read as a value is left unnamed.
  for (const QWidget* widget : window.centralWidget()->findChildren<QWidget*>()) {
    // These kinds show a value or a picture and no caption of their own, so a reader has nothing
    // to fall back on without an accessible name. Push buttons and check boxes are left out
    // because Qt speaks their text. A new kind of field must be added here to be swept.
    const bool isField = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                         qobject_cast<const QTextEdit*>(widget) ||
                         qobject_cast<const ClampedGauge*>(widget) ||
                         qobject_cast<const SpinButton*>(widget) || qobject_cast<const QToolButton*>(widget);
    if (isField && widget->isVisibleTo(&window)) {
      EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    }
  }
}

// First checks the window with its starting texts, then puts the longest expected value into each
// field. The edits must be wide enough from the start, as nothing lays the window out again
// between their rows.
TEST_F(MainWindowLayoutTest, NothingIsClippedAndTheLongestValuesFit) {
  ShowAndLayOut(window);
  SaveShotIfAsked(window, "main-window");
  ExpectNotClipped(window);

  const std::vector<std::pair<QLineEdit*, QString>> longest = {
      {c.Edit_status, "ROZŁĄCZONY"},
      {c.Edit_status, "POŁĄCZONY"},
      {c.Edit_logon, "WYLOGOWANY"},
      {c.Edit_logon, "ZALOGOWANY"},
      {c.TempMin, "-128"},
      {c.TempMax, "+127"},
      {c.TempKorekta, "-31,50"},
      {c.TempZapisz, "255"},
      {c.Temp, "-50,0"},
      {c.AC230, "+12,3V"},
      {c.Udc, "+12,3V"},
      {c.Edit_LimitSMS, "99"},
      {c.Edit_LimitVoice, "255"},
      {c.Edit_operator, "+485012007770"},
      {c.Edit_Tel1, "+485012007770"},
      {c.Edit_Out2zal, "STAN"},
      {c.Edit_IN1N, "Brak zasilania 230V w obiekcie"},
  };
  // An edit may appear more than once, as Edit_status does: each text is set and measured in turn,
  // so the field has to take both, whichever proves wider in the current font.
  for (const auto& [edit, text] : longest) {
    ExpectTextFits(edit, text);
  }

  // Counters and the modem stage grow to their longest texts without being cut.
  const std::vector<std::pair<QLabel*, QString>> labels = {
      {c.LabelSMS, "255 z"},
      {c.LabelVoice, "255 z"},
      {c.LabelZd, "Zd: 127"},
      {c.TextWersja, "KR-4 v 2.0"},
      {c.StatusPanel, QString::fromStdString(ModemStageText(11))},
      {c.StatusPanel, QString::fromStdString(ModemStageText(19))},
      {c.StatusPanel, QString::fromStdString(ModemStageText(3))},
  };
  for (const auto& [label, text] : labels) {
    // A label asks for more room when its text grows, so the window's layout is activated before
    // the width is read. The text's own advance is then compared with the room inside the label,
    // and StatusPanel has to pass for each of its three stage texts.
    label->setText(text);
    window.layout()->activate();
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(text))
        << text.toStdString();
  }
  // A floor that does not depend on the text: the panel keeps at least 130 pixels even when the
  // stage it shows is short.
  EXPECT_GE(c.StatusPanel->width(), 130);
  SaveShotIfAsked(window, "main-window-longest-values");
}

TEST_F(MainWindowLayoutTest, AHistoryLineFitsOnOneLine) {
  ShowAndLayOut(window);
  // A full history entry with date, time, description and temperature. If it wrapped, the columns
  // of the history would no longer line up.
  c.trm->setPlainText("2024/03/05 07:08:09       Zapis cykliczny temperatury   +23,2");
  QCoreApplication::processEvents();
  SaveShotIfAsked(window, "main-window-history-line");
  // A text block is one paragraph, and its layout counts the visual lines it was broken into at
  // the current width. One means no wrapping; a wrapped entry would still be one block but count 2
  // or more.
  const QTextBlock line = c.trm->document()->firstBlock();
  ASSERT_NE(line.layout(), nullptr);
  EXPECT_EQ(line.layout()->lineCount(), 1);
}

TEST_F(MainWindowLayoutTest, GroupsAreAlignedWithoutOverlap) {
  ShowAndLayOut(window);
  // A widget's own position is relative to its parent, and these groups may sit in different
  // parents. Mapping each corner to the window puts all the rectangles in one coordinate system,
  // without which the comparisons below would be meaningless.
  auto area = [this](const QWidget* widget) {
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
  };
  const QRect options = area(c.GroupBox3);
  const QRect sms = area(c.GroupBox1);
  const QRect temperature = area(c.GroupBox4);
  const QRect status = area(c.GroupBox7);
  const QRect history = area(c.GroupBox2);
  const QRect panel = area(c.PanelKomunikacji);

  // The edges describe a grid. Options and SMS are full-height columns; temperature and status
  // share one column, temperature meeting the common top and status the common bottom. The history
  // and the communication panel both run from the left edge of the options to the right edge of
  // the status group.
  EXPECT_EQ(options.top(), sms.top());
  EXPECT_EQ(options.top(), temperature.top());
  EXPECT_EQ(options.bottom(), sms.bottom());
  EXPECT_EQ(options.bottom(), status.bottom());
  EXPECT_EQ(temperature.left(), status.left());
  EXPECT_EQ(temperature.right(), status.right());
  EXPECT_EQ(history.left(), options.left());
  EXPECT_EQ(history.right(), status.right());
  EXPECT_EQ(panel.left(), options.left());
  EXPECT_EQ(panel.right(), status.right());

  const std::vector<QRect> regions = {panel, options, sms, temperature, status, history};
  for (std::size_t i = 0; i < regions.size(); ++i) {
    // Starting at i + 1 visits each pair once and never compares a region with itself: 15 pairs
    // for the six regions. Neighbours that merely touch are accepted, for example one ending at
    // pixel 99 and the next starting at 100.
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      EXPECT_FALSE(regions[i].intersects(regions[j])) << "regions " << i << " and " << j << " overlap";
    }
  }
}

TEST_F(MainWindowLayoutTest, WindowOpensCentredOnTheDesktopWithItsFrame) {
  ShowAndLayOut(window);
  // The available geometry leaves out desktop panels and task bars, and the frame geometry
  // includes the title bar and borders. Containing the one in the other thus also proves that the
  // window is not too large for the screen the tests run on.
  const QRect desktop = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(desktop.contains(frame)) << "the title bar and the whole window stay reachable";
  // Two pixels allow for centres being rounded to whole numbers. The vertical check below allows
  // two text heights instead, so 32 pixels with a font 16 pixels high.
  EXPECT_LE(std::abs(frame.center().x() - desktop.center().x()), 2);
  // Give or take the title bar, which is not known before the window is shown.
  EXPECT_LE(std::abs(frame.center().y() - desktop.center().y()), 2 * window.fontMetrics().height());
}

TEST_F(MainWindowLayoutTest, TheTransferPanelFitsWhenShown) {
  ShowAndLayOut(window);
  // Once shown, the panel counts for ExpectNotClipped, which skips hidden widgets. Its label gets
  // a text longer than the starting one, and the layout has to find the extra room while the rest
  // of the window still shows its texts whole.
  c.Panel_bar->show();
  c.Label_Bar->setText("Wysyłam konfiguracje do nadajnika");
  window.layout()->activate();
  QCoreApplication::processEvents();
  SaveShotIfAsked(window, "main-window-transfer");
  ExpectNotClipped(window);
  EXPECT_GE(c.Bar->width(), c.Bar->sizeHint().width());
}

TEST(AboutWindowLayoutTest, ShowsPictureNameAndWebAddress) {
  QDialog dialog;
  const AboutWindowControls c = BuildAboutWindowLayout(dialog);
  ShowAndLayOut(dialog);
  SaveShotIfAsked(dialog, "about-window");

  EXPECT_EQ(dialog.windowTitle(), "O programie");
  // Equal limits leave only one size for the dialog. The flag check that follows makes sure that
  // neither a minimise nor a maximise button is offered for it.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the window cannot be resized";
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(c.Image1->size(), QSize(130, 90));
  EXPECT_FALSE(c.Image1->pixmap().isNull());
  EXPECT_EQ(c.Image1->parentWidget(), c.Panel1);
  // x() counts from the parent widget, so this comparison relies on the panel and the label having
  // the same parent.
  EXPECT_LT(c.Panel1->x(), c.Label2->x()) << "the picture sits at the left";
  EXPECT_EQ(c.Label2->text(), QStringLiteral("Konfigurator KR-4 v") + QString::fromLatin1(version::kVersion));
  EXPECT_EQ(c.Label1->text(), settings::kMakerWebAddress);
  EXPECT_EQ(testing::ShownTextColour(c.Label1), QColor(0, 0, 255));
  EXPECT_TRUE(c.Label1->font().underline());
  EXPECT_EQ(c.Label1->font().pixelSize(), 13);
  EXPECT_EQ(c.Button1->text(), "OK");
  EXPECT_EQ(c.Label1->objectName(), "Label1");
  EXPECT_EQ(c.Label2->objectName(), "Label2");
  EXPECT_EQ(c.Button1->objectName(), "Button1");
  EXPECT_EQ(c.Panel1->objectName(), "Panel1");
  EXPECT_EQ(c.Image1->objectName(), "Image1");
  ExpectNotClipped(dialog);
}

TEST(AboutWindowLayoutTest, TheWebAddressReportsMouseAndKeyboardClicks) {
  QDialog dialog;
  const AboutWindowControls c = BuildAboutWindowLayout(dialog);
  ShowAndLayOut(dialog);
  int clicks = 0;
  // The signal is emitted and the lambda run on the same thread, so the count is already up to
  // date when each simulated click returns. It goes to 1 with the left button, stays there with
  // the right one, reaches 3 after Space and Return, and is not moved by the letter A.
  QObject::connect(c.Label1, &ClickableLabel::clicked, [&clicks] { ++clicks; });
  QTest::mouseClick(c.Label1, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(c.Label1, Qt::RightButton);
  EXPECT_EQ(clicks, 1) << "only the left button opens the address";
  QTest::keyClick(c.Label1, Qt::Key_Space);
  QTest::keyClick(c.Label1, Qt::Key_Return);
  EXPECT_EQ(clicks, 3);
  QTest::keyClick(c.Label1, Qt::Key_A);
  EXPECT_EQ(clicks, 3);
}

TEST(PortListWindowLayoutTest, ShowsTheTwoListsSideBySide) {
  QDialog dialog;
  const PortListWindowControls c = BuildPortListWindowLayout(dialog);
  ShowAndLayOut(dialog);
  // Sample rows for the picture; the checks below do not read them back.
  c.PortyCom->setPlainText("COM1\nCOM12");
  c.DevCom->setPlainText("\\Device\\Serial0\n\\Device\\ProlificSerial10");
  SaveShotIfAsked(dialog, "port-list-window");

  EXPECT_EQ(dialog.windowTitle(), "Porty COM");
  EXPECT_EQ(c.Label1->text(), "Dostępne porty COM w systemie");
  EXPECT_EQ(c.Button1->text(), "Odświerz");
  EXPECT_TRUE(c.PortyCom->isReadOnly());
  EXPECT_TRUE(c.DevCom->isReadOnly());
  // Equal tops together with a right edge before the other's left edge are what "side by side"
  // means here. Either check alone would also accept lists placed diagonally or one above the
  // other.
  EXPECT_EQ(c.PortyCom->y(), c.DevCom->y());
  EXPECT_LT(c.PortyCom->geometry().right(), c.DevCom->x()) << "ports on the left, devices on the right";
  EXPECT_GE(dialog.width(), 281);
  EXPECT_GE(dialog.height(), 202);
  EXPECT_FALSE(c.PortyCom->accessibleName().isEmpty());
  EXPECT_FALSE(c.DevCom->accessibleName().isEmpty());
  EXPECT_EQ(c.PortyCom->objectName(), "PortyCom");
  EXPECT_EQ(c.DevCom->objectName(), "DevCom");
  ExpectNotClipped(dialog);
}

TEST(NewPasswordWindowLayoutTest, StartsWithTheDefaultCodeHiddenAndLimited) {
  QDialog dialog;
  const NewPasswordWindowControls c = BuildNewPasswordWindowLayout(dialog);
  ShowAndLayOut(dialog);
  SaveShotIfAsked(dialog, "new-password-window");

  EXPECT_EQ(dialog.windowTitle(), "Fhaslo_nowe");
  EXPECT_EQ(c.Label1->text(), "Nowe haslo :");
  EXPECT_EQ(c.Edit_haslo_nowe->objectName(), "Edit_haslo_nowe");
  EXPECT_EQ(c.Edit_haslo_nowe->text(), settings::kDefaultAccessCode);
  EXPECT_EQ(c.Edit_haslo_nowe->echoMode(), QLineEdit::Password);
  // Guards the next line, which dereferences the filter.
  ASSERT_NE(FieldFilter::Of(c.Edit_haslo_nowe), nullptr);
  EXPECT_EQ(FieldFilter::Of(c.Edit_haslo_nowe)->maxLength(), 4);
  EXPECT_EQ(c.Edit_haslo_nowe->accessibleName(), "Nowe haslo :");
  EXPECT_EQ(c.Button1->text(), "Zapisz");
  EXPECT_EQ(c.Button2->text(), "Anuluj");
  // Typed key by key and not set with setText, because the filter's limit applies to typing only.
  // The six digits arrive while the default code is in the field; the check asks only that no more
  // than four characters remain, not which ones.
  QTest::keyClicks(c.Edit_haslo_nowe, "123456");
  EXPECT_LE(c.Edit_haslo_nowe->text().size(), 4);
  ExpectNotClipped(dialog);
}

// Describes the dialog before a file is picked: choosing a file is possible, starting is not, the
// file name is empty and the gauge is out of sight but already set to run from 0 to 100.
TEST(FirmwareWindowLayoutTest, StartsWithoutImageAndWithTheGaugeHidden) {
  QDialog dialog;
  const FirmwareWindowControls c = BuildFirmwareWindowLayout(dialog);
  ShowAndLayOut(dialog);
  SaveShotIfAsked(dialog, "boot-window");

  EXPECT_EQ(dialog.windowTitle(), "Bootloader");
  EXPECT_EQ(c.Label1->text(), "Aktualizacja frimware");
  EXPECT_EQ(c.Button1->text(), "Plik");
  EXPECT_TRUE(c.Button1->isEnabled());
  EXPECT_EQ(c.ButtonStart->text(), "START");
  EXPECT_FALSE(c.ButtonStart->isEnabled());
  EXPECT_TRUE(c.LabelNazwaPliku->text().isEmpty());
  // Checked after the dialog has been shown, when a gauge that the layout had not hidden on
  // purpose would have appeared with it.
  EXPECT_TRUE(c.BarBoot->isHidden());
  EXPECT_EQ(c.BarBoot->minimum(), 0);
  EXPECT_EQ(c.BarBoot->maximum(), 100);
  EXPECT_EQ(c.BarBoot->position(), 0);
  ExpectNotClipped(dialog);
}

TEST(FirmwareWindowLayoutTest, GrowsToShowALongFilePath) {
  QDialog dialog;
  const FirmwareWindowControls c = BuildFirmwareWindowLayout(dialog);
  ShowAndLayOut(dialog);
  // A path far longer than the starting, empty label. The dialog has to widen for it:
  // ExpectNotClipped compares the label's width with what the whole path asks for, so a dialog
  // that kept its size would fail here.
  c.LabelNazwaPliku->setText("/home/serwis/oprogramowanie/sterowniki/KR-4/wersja-2.0/kr4-firmware-2.0.kfw");
  c.BarBoot->show();
  // The gauge is shown part way along for the picture and to take up its room in the layout; its
  // own size is not checked, as ExpectNotClipped looks only at labels, push buttons and check
  // boxes.
  c.BarBoot->setPosition(96);
  dialog.layout()->activate();
  QCoreApplication::processEvents();
  SaveShotIfAsked(dialog, "boot-window-transfer");
  ExpectNotClipped(dialog);
}

}  // namespace
}  // namespace kr4
