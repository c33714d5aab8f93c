// Which handler of which controller each control of the main window runs.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "platform/spin_button.h"
#include "platform/widget_events.h"
#include "ui/GSM.h"

namespace kr4 {

// The wrapper calls the handler through hook_.Run with its control as the source. sender is held
// as a plain pointer, so it must still exist whenever the wrapper runs.
std::function<void()> TMain::Guarded(QObject* sender, std::function<void()> handler) {
  return [this, sender, handler = std::move(handler)] { hook_.Run(sender, handler); };
}

// The signal follows from the sender's runtime type: triggered for an action, clicked for a
// QAbstractButton, which covers push buttons and tool buttons alike. Anything else, a null pointer
// included, stays unconnected without a message, so combo boxes and line edits need their own
// connect.
void TMain::Bind(QObject* sender, std::function<void()> handler) {
  auto run = Guarded(sender, std::move(handler));
  if (auto* action = qobject_cast<QAction*>(sender)) {
    connect(action, &QAction::triggered, this, run);
  } else if (auto* button = qobject_cast<QAbstractButton*>(sender)) {
    connect(button, &QAbstractButton::clicked, this, run);
  }
}

void TMain::BindSession() {
  // The lambdas that capture s refer to session_ itself, so they stay valid after this function
  // returns, for as long as session_ lives.
  SessionController& s = session_;
  Bind(c_.ButtonCOM, [this] { ButtonCOMClick(); });
  // activated comes only from the user's choice, even of the entry already shown. PortChooser also
  // moves the index from code when it refreshes the list, and currentIndexChanged would fire for
  // those moves too.
  connect(c_.ComCombo, &QComboBox::activated, this, Guarded(c_.ComCombo, [&s] { s.ComComboChange(); }));
  Bind(c_.Button_polacz, [&s] { s.Button_polaczClick(); });
  Bind(c_.Button_rozlacz, [&s] { s.Button_rozlaczClick(); });
  Bind(c_.Oprogramie1, [this] { Oprogramie1Click(); });
  Bind(c_.Button_zmiana_hasla, [this] { Button_zmiana_haslaClick(); });
  Bind(c_.ButtonRestart, [&s] { s.ButtonRestartClick(); });
  Bind(c_.ButtonResetlimit, [&s] { s.ButtonResetlimitClick(); });
  Bind(c_.ButtonCzas, [&s] { s.ButtonCzasClick(); });
  Bind(c_.ButtonFirmware, [this] { ButtonFirmwareClick(); });
}

void TMain::BindConfiguration() {
  ConfigurationController& k = configuration_;
  Bind(c_.Icon_get, [&k] { k.SpeedButton3Click(); });
  Bind(c_.Icon_put, [&k] { k.Icon_putClick(); });
  Bind(c_.Pobierz1, [&k] { k.Pobierz1Click(); });
  Bind(c_.Zapisz1, [&k] { k.Zapisz1Click(); });
  ConfigurationFiles& files = configuration_.files();
  // Zapis1 saves a file, while Zapisz1 above writes to the controller: one letter apart, and not
  // interchangeable.
  Bind(c_.Zapis1, [&files] { files.Zapis1Click(); });
  Bind(c_.Odczyt1, [&files] { files.Odczyt1Click(); });
  Bind(c_.Porownaj1, [&files] { files.Porownaj1Click(); });
  ConfigurationBackups& backups = configuration_.backups();
  Bind(c_.Kopie1, [&backups] { backups.Kopie1Click(); });

  // The key filters are the fields' FieldFilter validators, which the layout installs with
  // the fields' length limits.
  FieldEditors& e = configuration_.editors();
  const std::pair<QLineEdit*, void (FieldEditors::*)()> exits[] = {
      {c_.Edit_haslo, &FieldEditors::Edit_hasloExit},
      {c_.Edit_pin, &FieldEditors::Edit_pinExit},
      {c_.Edit_LimitSMS, &FieldEditors::Edit_LimitSMSExit},
      {c_.Edit_LimitVoice, &FieldEditors::Edit_LimitVoiceExit},
  };
  // handler is captured by copy because the table is a local array, gone when this function
  // returns.
  for (const auto& [field, handler] : exits) {
    OnFocusExit(field, Guarded(field, [&e, handler] { (e.*handler)(); }));
  }
  // Edit_pin and the two limit fields are in both tables, so they react to each text change and
  // again on leaving; Edit_haslo reacts only on leaving.
  const std::pair<QLineEdit*, void (FieldEditors::*)()> changes[] = {
      {c_.Edit_pin, &FieldEditors::Edit_pinChange},
      {c_.Edit_operator, &FieldEditors::Edit_operatorChange},
      {c_.Edit_Tel1, &FieldEditors::Edit_Tel1Change},
      {c_.Edit_Tel2, &FieldEditors::Edit_Tel2Change},
      {c_.Edit_Tel3, &FieldEditors::Edit_Tel3Change},
      {c_.Edit_Tel4, &FieldEditors::Edit_Tel4Change},
      {c_.Edit_IN1N, &FieldEditors::Edit_IN1NChange},
      {c_.Edit_IN2N, &FieldEditors::Edit_IN2NChange},
      {c_.Edit_IN1A, &FieldEditors::Edit_IN1AChange},
      {c_.Edit_IN2A, &FieldEditors::Edit_IN2AChange},
      {c_.Edit_IN3A, &FieldEditors::Edit_IN3AChange},
      {c_.Edit_Out2zal, &FieldEditors::Edit_Out2zalChange},
      {c_.Edit_LimitSMS, &FieldEditors::Edit_LimitSMSChange},
      {c_.Edit_IN4N, &FieldEditors::Edit_IN4NChange},
      {c_.Edit_IN4A, &FieldEditors::Edit_IN4AChange},
      {c_.Edit_LimitVoice, &FieldEditors::Edit_LimitVoiceChange},
  };
  for (const auto& [field, handler] : changes) {
    // textChanged fires for setText as well as for typing, so code that fills a field with a
    // different text runs its handler too.
    connect(field, &QLineEdit::textChanged, this, Guarded(field, [&e, handler] { (e.*handler)(); }));
  }
  OnFocusEnter(c_.BoxFiltrSMS, Guarded(c_.BoxFiltrSMS, [&e] { e.BoxFiltrSMSEnter(); }));
  OnFocusEnter(c_.VoiceBox, Guarded(c_.VoiceBox, [&e] { e.VoiceBoxEnter(); }));
  OnListClosed(c_.Combo_operator, Guarded(c_.Combo_operator, [&e] { e.Combo_operatorCloseUp(); }));

  TemperatureSettings& t = configuration_.temperature();
  using Step = void (TemperatureSettings::*)();
  // Each entry holds the down step first, then the up step. The button numbers do not follow the
  // fields' order: 3 belongs to TempMin, 2 to TempMax, 1 to TempKorekta and 4 to TempZapisz.
  const std::pair<SpinButton*, std::pair<Step, Step>> spins[] = {
      {c_.SpinButton3,
       {&TemperatureSettings::SpinButton3DownClick, &TemperatureSettings::SpinButton3UpClick}},
      {c_.SpinButton2,
       {&TemperatureSettings::SpinButton2DownClick, &TemperatureSettings::SpinButton2UpClick}},
      {c_.SpinButton1,
       {&TemperatureSettings::SpinButton1DownClick, &TemperatureSettings::SpinButton1UpClick}},
      {c_.SpinButton4,
       {&TemperatureSettings::SpinButton4DownClick, &TemperatureSettings::SpinButton4UpClick}},
  };
  for (const auto& [spin, steps] : spins) {
    connect(spin, &SpinButton::downClicked, this, Guarded(spin, [&t, down = steps.first] { (t.*down)(); }));
    connect(spin, &SpinButton::upClicked, this, Guarded(spin, [&t, up = steps.second] { (t.*up)(); }));
  }
  // TempKorekta has no change marking of its own: its spin button marks it on every click.
  connect(c_.TempMin, &QLineEdit::textChanged, this, Guarded(c_.TempMin, [&t] { t.TempMinChange(); }));
  connect(c_.TempMax, &QLineEdit::textChanged, this, Guarded(c_.TempMax, [&t] { t.TempMaxChange(); }));
  connect(c_.TempZapisz, &QLineEdit::textChanged, this,
          Guarded(c_.TempZapisz, [&t] { t.TempZapiszChange(); }));
}

void TMain::BindHistory() {
  HistoryController& h = history_;
  Bind(c_.ButtonPobierz, [&h] { h.ButtonPobierzClick(); });
  Bind(c_.ButtonSTOP, [&h] { h.ButtonSTOPClick(); });
  // A mouse click runs the press handler first, then ButtonSTOPClick on release over the button.
  // The keyboard gives only clicked, so ButtonSTOPClick cannot count on the press handler having
  // run.
  OnMousePress(c_.ButtonSTOP, Guarded(c_.ButtonSTOP, [&h] { h.ButtonSTOPMouseDown(); }));
  Bind(c_.ButtonZapisz, [&h] { h.ButtonZapiszClick(); });
  Bind(c_.Button1, [&h] { h.Button1Click(); });
  Bind(c_.ButtonPodglad, [&h] { h.ButtonPodgladClick(); });
  Bind(c_.ButtonWykres, [this] { ButtonWykresClick(); });
  Bind(c_.ButtonKasuj, [&h] { h.ButtonKasujClick(); });
}

void TMain::BindRecordsAndFiles() {
  Bind(c_.DziennikTransmisji1, [this] { DziennikTransmisji1Click(); });
  Bind(c_.RaportDiagnostyczny1, [this] { report_.Save(this); });
  configuration_.files().OnFileUsed([this](const QString& path) { recentFiles_.Add(path); });
  recentFiles_.OnChosen([this](const QString& path) {
    // Guarded takes only handlers without arguments, so the hook is called directly, with the menu
    // as the source. Capturing path by reference relies on hook_.Run calling the lambda before it
    // returns. The menu passes a separate string, so path stays intact if loading leads to Add and
    // the items are rewritten.
    hook_.Run(c_.MenuPlik, [this, &path] { configuration_.files().LoadFile(path); });
  });
}

}  // namespace kr4
