/*
 * Builds the five group boxes of the main window. Each Build function creates its controls, stores
 * plain pointers to them in the shared MainWindowControls, arranges them in layouts and returns
 * the group without a parent, for the window's layout builder to place. The layouts hand the
 * controls to the group or to a row widget inside it, so the stored pointers are valid as long as
 * the group lives. Editable configuration fields take their typing rules and colour from the
 * parameter table, looked up by control name. The keyboard binding runs after all five functions,
 * because it uses the stored pointers and takes the Tab order from the layouts.
 */
#include "ui/main_window/main_window_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "config/parameter_table.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/field_filter.h"
#include "platform/widgets/spin_button.h"
#include "platform/widgets/text_colour.h"
#include "session/status_text.h"
#include "settings.h"
#include "ui/common/layout_helpers.h"
#include "ui/common/field_colours.h"
#include "ui/configuration/parameter_controls.h"
#include "ui/history/history_view.h"

namespace kr4::main_window {

namespace {

using layout::FitEditTo;
using layout::FitEditToCharacters;
using layout::NewButton;
using layout::NewEdit;
using layout::NewFieldLabel;
using layout::NewReadOnlyEdit;

// Room for the longest texts the program writes into the fields.
const QString kTemperatureSample = QStringLiteral("-31,50");
const QString kVoltageSample = QStringLiteral("+12,3V");
const QString kCounterSample = QStringLiteral("255 z");
// In pixels, a floor for the modem stage panel; a wider stage text raises the width above it.
constexpr int kStatusPanelMinimumWidth = 130;

// The name becomes the object name and must be Latin-1; the title is what the operator sees. The
// group has no parent yet, so the caller has to place it in a layout.
QGroupBox* NewGroup(const char* name, const QString& title) {
  auto* group = new QGroupBox(title);
  group->setObjectName(QString::fromLatin1(name));
  return group;
}

// Fields whose size policy lets them grow fill the width of the form, while fields of fixed width
// keep it, so one form can hold both kinds.
QFormLayout* NewFormLayout() {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  return form;
}

// A caption that heads a few rows inside a group.
QLabel* NewSubCaption(const QString& text) {
  auto* caption = new QLabel(text);
  // font() gives read-only access, so a copy is made bold and set back; the size and family stay
  // those of the label.
  QFont font = caption->font();
  font.setBold(true);
  caption->setFont(font);
  return caption;
}

// A label of a field under a sub-caption; the caption also describes the field to screen
// readers, since "Brak" alone does not say what is missing.
QLabel* NewIndentedFieldLabel(const QString& text, QWidget* field, const QString& subCaption) {
  QLabel* label = NewFieldLabel(text, field);
  // The indent is measured in characters of the label's own font, so it scales with the font size.
  label->setIndent(label->fontMetrics().averageCharWidth() * 2);
  field->setAccessibleDescription(subCaption);
  return label;
}

// "n z" before a limit field; sized for the largest count so the row does not shift.
QLabel* NewCounterLabel(const char* name) {
  auto* label = new QLabel(QStringLiteral("0 z"));
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Set as a minimum and not a fixed width, so a count wider than the sample still shows whole and
  // merely widens the row.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(kCounterSample));
  return label;
}

// The spoken name is needed because the row's visible label is made for the edit beside the
// button, not for the button itself.
SpinButton* NewSpinButton(const char* name, const QString& spokenName) {
  auto* spin = new SpinButton;
  spin->setObjectName(QString::fromLatin1(name));
  spin->setAccessibleName(spokenName);
  return spin;
}

// A configuration field with its row's key filter and length limit, which hold for what the
// operator types or pastes (the program's own texts go in whole), in the colour its
// parameter's controls give it.
QLineEdit* NewConfigurationEdit(const char* name, const QString& text) {
  QLineEdit* edit = NewEdit(name, text);
  const Parameter& parameter = ParameterOfControl(name);
  const TypedText& typing = parameter.typing.value();
  // The pointer is not kept here; TypedLength finds the filter again through the edit.
  new FieldFilter(edit, typing.filter, typing.maxLength);
  SetBackground(edit, ToQColor(ControlsOf(parameter).confirmedColour));
  return edit;
}

// The most characters the operator may put into the field.
int TypedLength(const QLineEdit* edit) { return FieldFilter::Of(edit)->maxLength(); }

// How many more characters the field takes, beside it: the field's own limit (its row of the
// parameter table) less what it holds; a longer text from the controller leaves none.
QLabel* NewCharactersLeft(QLineEdit* edit) {
  auto* left = new QLabel;
  // Takes the part of the edit's name after the first underscore: "Edit_IN1N" gives "Znaki_IN1N".
  // Two edits that share that part would give two labels with one name.
  left->setObjectName(QStringLiteral("Znaki_") + edit->objectName().section(QLatin1Char('_'), 1));
  left->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Read once, here; a limit changed later would reach neither the count nor the hint.
  const int limit = TypedLength(edit);
  left->setMinimumWidth(left->fontMetrics().horizontalAdvance(QString::number(limit) + QLatin1Char(' ')));
  // Captures by value, because the connection below outlives this function. With a limit of 20, a
  // text of 14 characters shows 6, and one of 23 gives -3, which is raised to 0.
  const auto show = [left, limit](const QString& text) {
    left->setText(QString::number(std::max(0, limit - static_cast<int>(text.size()))));
  };
  // The signal reports only later changes, so the text already in the field has to be counted once
  // by hand.
  show(edit->text());
  // textChanged also fires when the program sets the text, which textEdited would not do. The
  // label is the context object, so the connection ends with it.
  QObject::connect(edit, &QLineEdit::textChanged, left, show);
  const QString hint = QStringLiteral("Pozostało znaków (najwyżej %1)").arg(limit);
  left->setToolTip(hint);
  left->setAccessibleName(hint);
  return left;
}

// Keeps a row of widgets together in one cell, left-aligned.
QWidget* NewRow(std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  // Without this the row's own margins would push its widgets out of line with the neighbouring
  // cells of the grid.
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) {
    layout->addWidget(widget);
  }
  // The stretch takes the spare width, which would otherwise be shared out among the widgets.
  layout->addStretch(1);
  return row;
}

}  // namespace

// The buttons that act on the controller sit above a form with the SIM card settings and the four
// phone numbers.
QGroupBox* BuildOptionsGroup(MainWindowControls& c) {
  QGroupBox* group = NewGroup("GroupBox3", QStringLiteral("Opcje KR-4"));
  c.GroupBox3 = group;

  c.Button_zmiana_hasla = NewButton("Button_zmiana_hasla", QStringLiteral("Zmiana hasła"));
  layout::SetHint(c.Button_zmiana_hasla, QStringLiteral("Zmienia kod dostępu KR-4 (4 cyfry)"));
  c.ButtonRestart = NewButton("ButtonRestart", QStringLiteral("Restart KR-4"));
  layout::SetHint(c.ButtonRestart, QStringLiteral("Uruchamia sterownik ponownie"));
  c.ButtonResetlimit = NewButton("ButtonResetlimit", QStringLiteral("Zeruj liczniki"));
  layout::SetHint(c.ButtonResetlimit, QStringLiteral("Zeruje liczniki SMS i Voice"));
  c.ButtonCzas = NewButton("ButtonCzas", QStringLiteral("Ustaw zegar"));
  layout::SetHint(c.ButtonCzas, QStringLiteral("Ustawia zegar KR-4 na czas komputera"));
  c.ButtonFirmware = NewButton("ButtonFirmware", QStringLiteral("Aktualizacja"));
  layout::SetHint(c.ButtonFirmware, QStringLiteral("Wymienia oprogramowanie KR-4 (plik .kfw)"));
  c.ButtonKasuj = NewButton("ButtonKasuj", QStringLiteral("Kasuj historie"));
  layout::SetHint(c.ButtonKasuj, QStringLiteral("Kasuje historię zdarzeń w KR-4, po kopii zapasowej"));
  // These start disabled and have to be enabled elsewhere. ButtonFirmware is left out of the list
  // on purpose of use: it can be pressed from the start.
  for (QPushButton* button :
       {c.Button_zmiana_hasla, c.ButtonRestart, c.ButtonResetlimit, c.ButtonCzas, c.ButtonKasuj}) {
    button->setEnabled(false);
  }
  auto* buttons = new QGridLayout;
  // The order of these calls matters beyond the cell numbers: a grid layout lists its items in the
  // order they were added, and the Tab order is collected from that list. Adding row by row keeps
  // Tab moving from left to right.
  buttons->addWidget(c.Button_zmiana_hasla, 0, 0);
  buttons->addWidget(c.ButtonRestart, 0, 1);
  buttons->addWidget(c.ButtonResetlimit, 1, 0);
  buttons->addWidget(c.ButtonCzas, 1, 1);
  buttons->addWidget(c.ButtonFirmware, 2, 0);
  buttons->addWidget(c.ButtonKasuj, 2, 1);

  c.Combo_operator = new QComboBox;
  c.Combo_operator->setObjectName(QStringLiteral("Combo_operator"));
  c.Combo_operator->addItems({QStringLiteral("ORANGE"), QStringLiteral("T-MOBILE"), QStringLiteral("PLUS"),
                              QStringLiteral("PLAY"), QStringLiteral("inny")});
  c.Combo_operator->setCurrentIndex(0);
  // The combo box does not go through NewConfigurationEdit, so its colour is set directly.
  SetBackground(c.Combo_operator, field_colour::kPaleYellow);

  c.Edit_operator = NewConfigurationEdit("Edit_operator", QStringLiteral("+48501200777"));
  // Two characters wider than the longest text that can be typed.
  FitEditToCharacters(c.Edit_operator, TypedLength(c.Edit_operator) + 2);
  c.Edit_pin = NewConfigurationEdit("Edit_pin", QString::fromUtf8(settings::kDefaultSimPin));
  c.Edit_pin->setEchoMode(QLineEdit::Password);
  layout::SetHint(c.Edit_pin, QStringLiteral("PIN karty SIM (4 cyfry)"));
  layout::FitPasswordEdit(c.Edit_pin, TypedLength(c.Edit_pin));

  auto* form = NewFormLayout();
  form->addRow(NewFieldLabel(QStringLiteral("Operator GSM"), c.Combo_operator), c.Combo_operator);
  form->addRow(NewFieldLabel(QStringLiteral("Centrum SMS"), c.Edit_operator), c.Edit_operator);
  form->addRow(NewFieldLabel(QStringLiteral("PIN karty SIM"), c.Edit_pin), c.Edit_pin);
  // Addresses of the four members, so that the loop can fill each one by index.
  QLineEdit** phones[] = {&c.Edit_Tel1, &c.Edit_Tel2, &c.Edit_Tel3, &c.Edit_Tel4};
  for (int i = 0; i < 4; ++i) {
    // Kept in a variable because constData() points into it and must stay valid through the call.
    // The index starts at 0 and the names at 1, so i = 0 makes "Edit_Tel1".
    const QByteArray name = "Edit_Tel" + QByteArray::number(i + 1);
    QLineEdit* phone = NewConfigurationEdit(name.constData(), {});
    *phones[i] = phone;
    form->addRow(NewFieldLabel(QStringLiteral("Telefon nr. %1").arg(i + 1), phone), phone);
  }

  // Giving the group to the constructor installs the layout on it, and the widgets of the nested
  // layouts become the group's children.
  auto* column = new QVBoxLayout(group);
  column->addLayout(buttons);
  column->addSpacing(group->fontMetrics().height() / 2);
  column->addLayout(form);
  column->addStretch(1);
  return group;
}

// Every text field here is a configuration field and needs its row in the parameter table. The two
// counter labels start at "0 z" and stand before the limits they count against.
QGroupBox* BuildSmsGroup(MainWindowControls& c) {
  QGroupBox* group = NewGroup("GroupBox1", QStringLiteral("Ustawienia SMS"));
  c.GroupBox1 = group;

  // The width follows each field's own typing limit, so alarm fields with different limits get
  // different fitted widths.
  auto alarmText = [](const char* name) {
    QLineEdit* edit = NewConfigurationEdit(name, {});
    FitEditToCharacters(edit, TypedLength(edit));
    return edit;
  };
  c.Edit_IN1N = alarmText("Edit_IN1N");
  c.Edit_IN1A = alarmText("Edit_IN1A");
  c.Edit_IN2N = alarmText("Edit_IN2N");
  c.Edit_IN2A = alarmText("Edit_IN2A");
  c.Edit_IN3A = alarmText("Edit_IN3A");
  c.Edit_IN4N = alarmText("Edit_IN4N");
  c.Edit_IN4A = alarmText("Edit_IN4A");

  c.Edit_Out2zal = NewConfigurationEdit("Edit_Out2zal", {});
  // Fitted to a sample of wide letters and not to the typing limit, which the count beside the
  // field shows.
  FitEditTo(c.Edit_Out2zal, QStringLiteral("WWWW"));

  c.LabelSMS = NewCounterLabel("LabelSMS");
  layout::SetHint(c.LabelSMS, QStringLiteral("Ilość wykorzystanych SMS z limitu dobowego"));
  c.Edit_LimitSMS = NewConfigurationEdit("Edit_LimitSMS", QStringLiteral("0"));
  layout::SetHint(c.Edit_LimitSMS, QStringLiteral("Dobowy limit SMS"));
  FitEditTo(c.Edit_LimitSMS, QStringLiteral("0000"));

  c.BoxFiltrSMS = new QCheckBox(QStringLiteral("Filtr SMS"));
  c.BoxFiltrSMS->setObjectName(QStringLiteral("BoxFiltrSMS"));

  c.LabelVoice = NewCounterLabel("LabelVoice");
  c.Edit_LimitVoice = NewConfigurationEdit("Edit_LimitVoice", QStringLiteral("0"));
  FitEditTo(c.Edit_LimitVoice, QStringLiteral("0000"));

  c.VoiceBox = new QCheckBox(QStringLiteral("Dzwoń na alarm temepratury"));
  c.VoiceBox->setObjectName(QStringLiteral("VoiceBox"));

  // The alarm texts on the left, the query word, the limits and the switches on the right:
  // side by side the group is as short as the others.
  auto* texts = new QGridLayout;
  // The next free row, shared by both lambdas through the reference capture. Captions and fields
  // thus follow the order of the calls, and a new line can be inserted without renumbering.
  int row = 0;
  auto addCaption = [&](const QString& caption) { texts->addWidget(NewSubCaption(caption), row++, 0, 1, 3); };
  auto addAlarmText = [&](const QString& label, QLineEdit* edit, const QString& caption) {
    // All three cells belong to one row, so only the last call advances the counter. The supply
    // caption takes row 0, its two fields rows 1 and 2, and the temperature caption row 3.
    texts->addWidget(NewIndentedFieldLabel(label, edit, caption), row, 0);
    texts->addWidget(edit, row, 1);
    texts->addWidget(NewCharactersLeft(edit), row++, 2);
  };
  const QString supply = QStringLiteral("Zasilacz 5V (stan 230V)");
  const QString temperature = QStringLiteral("Temperatura");
  const QString battery = QStringLiteral("Bateria");
  addCaption(supply);
  addAlarmText(QStringLiteral("Brak"), c.Edit_IN1N, supply);
  addAlarmText(QStringLiteral("Powrót"), c.Edit_IN1A, supply);
  addCaption(temperature);
  addAlarmText(QStringLiteral("Wysoka"), c.Edit_IN2N, temperature);
  addAlarmText(QStringLiteral("Niska"), c.Edit_IN2A, temperature);
  addAlarmText(QStringLiteral("Norma"), c.Edit_IN3A, temperature);
  addCaption(battery);
  addAlarmText(QStringLiteral("Rozład."), c.Edit_IN4N, battery);
  addAlarmText(QStringLiteral("Naład."), c.Edit_IN4A, battery);
  // After three captions and seven fields row is 10, an empty row that takes the spare height and
  // keeps the lines above together.
  texts->setRowStretch(row, 1);
  texts->setColumnStretch(1, 1);

  auto* limits = new QGridLayout;
  // Starts again for the second grid. The lambdas above share this variable but write to the first
  // grid, so they must not be called from here on.
  row = 0;
  limits->addWidget(NewFieldLabel(QStringLiteral("Zapytanie o stan "), c.Edit_Out2zal), row, 0);
  limits->addWidget(NewRow({c.Edit_Out2zal, NewCharactersLeft(c.Edit_Out2zal)}), row++, 1);
  limits->addWidget(NewFieldLabel(QStringLiteral("Limit [24h]:  SMS"), c.Edit_LimitSMS), row, 0);
  limits->addWidget(NewRow({c.LabelSMS, c.Edit_LimitSMS}), row++, 1);
  limits->addWidget(NewFieldLabel(QStringLiteral("Dzwon"), c.Edit_LimitVoice), row, 0);
  limits->addWidget(NewRow({c.LabelVoice, c.Edit_LimitVoice}), row++, 1);
  auto* filterNote = new QLabel(QStringLiteral("NIEwysyłaj w PN-PT 7-18 "));
  // The note is a separate label, so the box repeats it for screen readers; simplified() drops the
  // trailing space.
  c.BoxFiltrSMS->setAccessibleDescription(filterNote->text().simplified());
  limits->addWidget(c.BoxFiltrSMS, row, 0);
  limits->addWidget(filterNote, row++, 1);
  limits->addWidget(c.VoiceBox, row++, 0, 1, 2);
  limits->setRowStretch(row, 1);
  limits->setColumnStretch(1, 1);

  auto* columns = new QHBoxLayout(group);
  // Only the alarm texts have a stretch factor, so the extra width of the group goes to them and
  // the limits keep their natural width.
  columns->addLayout(texts, 1);
  columns->addSpacing(group->fontMetrics().averageCharWidth() * 2);
  columns->addLayout(limits);
  return group;
}

// The thresholds, the correction and the save interval are read-only edits, changed in steps by
// the spin button beside each or by keys bound later. The measured temperature has no spin button.
QGroupBox* BuildTemperatureGroup(MainWindowControls& c) {
  QGroupBox* group = NewGroup("GroupBox4", QStringLiteral("Ustawienia temperatury"));
  c.GroupBox4 = group;

  c.Temp = NewReadOnlyEdit("Temp");
  // No length limit on the thresholds: it would only restrict typing into a read-only field,
  // while QLineEdit would also cut the program's own texts, "+10" to "+1".
  c.TempMin = NewReadOnlyEdit("TempMin", QStringLiteral("05"));
  c.TempMax = NewReadOnlyEdit("TempMax", QStringLiteral("10"));
  c.TempKorekta = NewReadOnlyEdit("TempKorekta", QStringLiteral("0,0"));
  c.TempZapisz = NewReadOnlyEdit("TempZapisz", QStringLiteral("60"));
  // The palette's button colour sets the measured value apart from the pale yellow settings.
  SetBackground(c.Temp, c.Temp->palette().color(QPalette::Button));
  for (QLineEdit* edit : {c.TempMin, c.TempMax, c.TempKorekta, c.TempZapisz}) {
    SetBackground(edit, field_colour::kPaleYellow);
  }
  // One common sample gives all five fields the same width, although their starting texts differ
  // in length.
  for (QLineEdit* edit : {c.Temp, c.TempMin, c.TempMax, c.TempKorekta, c.TempZapisz}) {
    FitEditTo(edit, kTemperatureSample);
  }

  auto* grid = new QGridLayout(group);
  grid->addWidget(NewFieldLabel(QStringLiteral("Aktualna temperatura :"), c.Temp), 0, 0);
  grid->addWidget(c.Temp, 0, 1);
  // Row 1 holds no widgets; it is a gap of half a text line between the measured value and the
  // settings.
  grid->setRowMinimumHeight(1, group->fontMetrics().height() / 2);
  int row = 2;
  // The spin button is passed as a reference to the pointer, so that the lambda fills the member
  // of the controls directly. The label also serves as the spoken name, with runs of spaces
  // reduced to one.
  auto addStepped = [&](const QString& label, QLineEdit* edit, SpinButton*& spin, const char* spinName) {
    spin = NewSpinButton(spinName, label.simplified());
    grid->addWidget(NewFieldLabel(label, edit), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(spin, row++, 2);
  };
  // The numbers of the spin buttons do not follow the rows: Min has 3, Max 2, the correction 1 and
  // the interval 4. The keyboard binding repeats the same pairs, so a change here must be made
  // there too.
  addStepped(QStringLiteral("Min"), c.TempMin, c.SpinButton3, "SpinButton3");
  addStepped(QStringLiteral("Max"), c.TempMax, c.SpinButton2, "SpinButton2");
  addStepped(QStringLiteral("Korekta temperatury"), c.TempKorekta, c.SpinButton1, "SpinButton1");
  addStepped(QStringLiteral("Zapis temp. co  [min]"), c.TempZapisz, c.SpinButton4, "SpinButton4");
  // Column 3 is empty and takes the spare width, which keeps each spin button next to its field.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(row, 1);
  return group;
}

// Shows what the controller reports: voltages, signal strength, waiting events, firmware version
// and modem stage. The texts set here are placeholders until real values arrive.
QGroupBox* BuildStatusGroup(MainWindowControls& c) {
  QGroupBox* group = NewGroup("GroupBox7", QStringLiteral("Stan KR-4"));
  c.GroupBox7 = group;

  c.AC230 = NewReadOnlyEdit("AC230");
  c.Udc = NewReadOnlyEdit("Udc");
  for (QLineEdit* edit : {c.AC230, c.Udc}) {
    SetBackground(edit, edit->palette().color(QPalette::Button));
    FitEditTo(edit, kVoltageSample);
  }

  c.BarRSSI = new ClampedGauge;
  c.BarRSSI->setObjectName(QStringLiteral("BarRSSI"));
  c.BarRSSI->setRange(0, kSignalGaugeMaximum);
  c.BarRSSI->setBarColour(field_colour::kBlue);

  c.LabelZd = new QLabel(QStringLiteral("Zd: 0"));
  c.LabelZd->setObjectName(QStringLiteral("LabelZd"));
  layout::SetHint(c.LabelZd, QStringLiteral("Ilość zdarzeń do obsługi"));
  // Room for "Zd: 127" so a growing count does not push the version label.
  c.LabelZd->setMinimumWidth(c.LabelZd->fontMetrics().horizontalAdvance(QStringLiteral("Zd: 127   ")));

  c.TextWersja = new QLabel(QStringLiteral("KR-4 v ..."));
  c.TextWersja->setObjectName(QStringLiteral("TextWersja"));
  layout::SetHint(c.TextWersja, QStringLiteral("Wersja frimware w sterowniku KERT"));
  // The font is changed before the width is measured below, so the measurement uses the font that
  // is shown. The sample there is a full version text, since the starting text with dots is only a
  // placeholder.
  QFont underlined = c.TextWersja->font();
  underlined.setUnderline(true);
  c.TextWersja->setFont(underlined);
  SetTextColour(c.TextWersja, field_colour::kGrey);
  c.TextWersja->setMinimumWidth(c.TextWersja->fontMetrics().horizontalAdvance(QStringLiteral("KR-4 v 26.5")));

  c.StatusBar = new QStatusBar;
  c.StatusBar->setObjectName(QStringLiteral("StatusBar"));
  // The bar sits inside a group and not at the window's edge, so a grip for resizing the window
  // would be out of place.
  c.StatusBar->setSizeGripEnabled(false);
  c.StatusPanel = new QLabel;
  c.StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
  c.StatusPanel->setAccessibleName(QStringLiteral("Stan modemu GSM"));
  c.StatusPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Measures the text of each possible stage byte, so that a change of stage does not resize the
  // panel. The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would
  // not end.
  int widestStage = 0;
  for (int stage = 0; stage <= 255; ++stage) {
    const QString text = QString::fromStdString(ModemStageText(static_cast<std::uint8_t>(stage)));
    widestStage = std::max(widestStage, c.StatusPanel->fontMetrics().horizontalAdvance(text));
  }
  // Eight pixels are added for the frame and a little air. A widest text of 110 gives 118, so the
  // floor of 130 holds; one of 150 gives 158.
  c.StatusPanel->setMinimumWidth(std::max(kStatusPanelMinimumWidth, widestStage + 8));
  c.StatusBar->addPermanentWidget(c.StatusPanel, 1);
  // Hiding the bar while logged out must not make the group jump.
  QSizePolicy barPolicy = c.StatusBar->sizePolicy();
  barPolicy.setRetainSizeWhenHidden(true);
  c.StatusBar->setSizePolicy(barPolicy);

  auto* grid = new QGridLayout;
  grid->addWidget(NewFieldLabel(QStringLiteral("Zasilacz 5V :"), c.AC230), 0, 0);
  grid->addWidget(c.AC230, 0, 1);
  grid->addWidget(NewFieldLabel(QStringLiteral("Bateria :"), c.Udc), 1, 0);
  grid->addWidget(c.Udc, 1, 1);
  QLabel* signalLabel = NewFieldLabel(QStringLiteral("Sygnał GSM:"), c.BarRSSI);
  // The gauge takes its spoken name from the visible label, so the two cannot drift apart.
  c.BarRSSI->setGaugeName(signalLabel->text().simplified());
  grid->addWidget(signalLabel, 2, 0);
  grid->addWidget(c.BarRSSI, 2, 1, 1, 2);
  c.ButtonStanNaZywo = NewButton("ButtonStanNaZywo", QStringLiteral("Stan na żywo"));
  layout::SetHint(c.ButtonStanNaZywo, QStringLiteral("Napięcia, temperatura, sygnał GSM i zmiany stanu w tej sesji"));
  // The two labels share one cell across columns 0 and 1, so their widths do not set the width of
  // the label column alone; the button stands at the right edge of column 2.
  grid->addWidget(NewRow({c.LabelZd, c.TextWersja}), 3, 0, 1, 2);
  grid->addWidget(c.ButtonStanNaZywo, 3, 2, Qt::AlignRight);
  grid->setColumnStretch(2, 1);

  auto* column = new QVBoxLayout(group);
  column->addLayout(grid);
  column->addWidget(c.StatusBar);
  column->addStretch(1);
  return group;
}

// The log view and its progress gauge on the left, the buttons on the right. Nothing here sets the
// gauge's range.
QGroupBox* BuildHistoryGroup(MainWindowControls& c) {
  QGroupBox* group = NewGroup("GroupBox2", QStringLiteral("Historia temperatury"));
  c.GroupBox2 = group;

  c.trm = new QTextEdit;
  c.trm->setObjectName(QStringLiteral("trm"));
  c.trm->setAcceptRichText(true);
  // A bar that is always present keeps the text width constant as the log grows, and its width is
  // counted in the minimum below.
  c.trm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Every character is equally wide, which keeps the columns of the log aligned and lets the
  // minimum width be counted in characters.
  c.trm->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  c.trm->setAccessibleName(group->title());
  KeepWhitePage(*c.trm);
  // Wide enough for a whole log line such as
  // "2024/03/05 07:08:09       Zapis cykliczny temperatury   +23,2" without wrapping.
  const QFontMetrics lineMetrics(c.trm->font());
  // The sample line has 61 characters, so 66 leaves five to spare for the document's margins and
  // slightly longer lines. The metrics must be taken after the fixed font is set, or the width
  // would be that of another font.
  c.trm->setMinimumWidth(lineMetrics.horizontalAdvance(QString(66, QLatin1Char('0'))) +
                         c.trm->verticalScrollBar()->sizeHint().width());
  c.trm->setMinimumHeight(lineMetrics.lineSpacing() * 8);

  c.TempBar = new ClampedGauge;
  c.TempBar->setObjectName(QStringLiteral("TempBar"));
  c.TempBar->setGaugeName(QStringLiteral("Postęp pobierania historii"));

  c.ButtonPobierz = NewButton("ButtonPobierz", QStringLiteral("START"));
  layout::SetHint(c.ButtonPobierz, QStringLiteral("Pobiera historię zdarzeń z KR-4"));
  // START and STOP both begin disabled; the buttons for saving, printing and the chart stay
  // enabled.
  c.ButtonPobierz->setEnabled(false);
  c.ButtonSTOP = NewButton("ButtonSTOP", QStringLiteral("STOP"));
  layout::SetHint(c.ButtonSTOP, QStringLiteral("Przerywa pobieranie historii"));
  c.ButtonSTOP->setEnabled(false);
  c.ButtonZapisz = NewButton("ButtonZapisz", QStringLiteral("Zapisz do pliku"));
  c.Button1 = NewButton("Button1", QStringLiteral("Drukuj"));
  c.ButtonWykres = NewButton("ButtonWykres", QStringLiteral("Wykres"));
  c.ButtonPodglad = NewButton("ButtonPodglad", QStringLiteral("Podgląd wydruku"));

  auto* view = new QVBoxLayout;
  view->addWidget(c.trm, 1);
  view->addWidget(c.TempBar);
  // Two columns of buttons, so that the group is no taller than the view needs.
  auto* buttons = new QGridLayout;
  // Added in reading order, because the Tab order follows the order of these calls.
  buttons->addWidget(c.ButtonPobierz, 0, 0);
  buttons->addWidget(c.ButtonSTOP, 0, 1);
  // The empty row 1 takes the spare height, so the transfer buttons stay at the top and the file,
  // chart and print buttons at the bottom.
  buttons->setRowStretch(1, 1);
  buttons->addWidget(c.ButtonZapisz, 2, 0);
  buttons->addWidget(c.ButtonWykres, 2, 1);
  buttons->addWidget(c.Button1, 3, 0);
  buttons->addWidget(c.ButtonPodglad, 3, 1);
  auto* row = new QHBoxLayout(group);
  // The view takes all the extra width, and the buttons keep theirs.
  row->addLayout(view, 1);
  row->addLayout(buttons);
  return group;
}

}  // namespace kr4::main_window
