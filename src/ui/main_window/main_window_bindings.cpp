// Which handler of which controller each control of the main window runs.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "config/access_code.h"
#include "config/parameter_table.h"
#include "platform/widgets/spin_button.h"
#include "platform/widgets/widget_events.h"
#include "ui/configuration/configuration_fields.h"
#include "ui/main_window/main_window.h"

namespace kr4 {

// Runs nothing itself: it returns a callable that passes the handler to the hook each time it is
// called. The sender is held as a plain pointer, so it must live as long as the connection.
std::function<void()> MainWindow::Guarded(QObject* sender, std::function<void()> handler) {
  return [this, sender, handler = std::move(handler)] { hook_.Run(sender, handler); };
}

// Only actions and buttons are connected here; for any other sender nothing happens, which is why
// fields and lists are connected by hand below.
void MainWindow::Bind(QObject* sender, std::function<void()> handler) {
  auto run = Guarded(sender, std::move(handler));
  if (auto* action = qobject_cast<QAction*>(sender)) {
    connect(action, &QAction::triggered, this, run);
  } else if (auto* button = qobject_cast<QAbstractButton*>(sender)) {
    connect(button, &QAbstractButton::clicked, this, run);
  }
}

void MainWindow::BindWaited(QObject* sender, std::function<void()> handler) {
  // The handler is guarded twice on purpose. Bind's guard covers handing it to the turns; the
  // inner one goes with it, because a handler that waits its turn may run after the outer guard
  // has returned.
  Bind(sender,
       [this, sender, run = Guarded(sender, std::move(handler))] { line_.turns().Run(sender, run); });
}

void MainWindow::BindSession() {
  SessionController& s = session_;
  Bind(c_.ButtonCOM, [this] { OpenPortListWindow(); });
  // activated comes only from the operator's own choice, so filling the list from the program is
  // not taken for one.
  connect(c_.ComCombo, &QComboBox::activated, this,
          Guarded(c_.ComCombo, [&s] { s.ports().ChooseShownEntry(); }));
  BindWaited(c_.Button_polacz, [&s] { s.LogIn(); });
  BindWaited(c_.Button_rozlacz, [&s] { s.LogOut(); });
  Bind(c_.Oprogramie1, [this] { OpenAboutWindow(); });
  BindWaited(c_.Button_zmiana_hasla, [this] { OpenNewPasswordWindow(); });
  DeviceCommandsController& d = commands_;
  // These three run at the press, without queueing in the turns as login, logout and the password
  // window do.
  Bind(c_.ButtonRestart, [&d] { d.RestartController(); });
  Bind(c_.ButtonResetlimit, [&d] { d.ZeroDailyCounters(); });
  Bind(c_.ButtonCzas, [&d] { d.SetControllerClock(); });
  BindWaited(c_.ButtonFirmware, [this] { OpenFirmwareWindow(); });
}

void MainWindow::BindConfiguration() {
  ConfigurationController& k = configuration_;
  BindWaited(c_.Icon_get, [&k] { k.ReadConfiguration(); });
  BindWaited(c_.Icon_put, [&k] { k.WriteConfiguration(); });
  BindWaited(c_.Pobierz1, [&k] { k.ReadConfiguration(); });
  BindWaited(c_.Zapisz1, [&k] { k.WriteConfiguration(); });
  ConfigurationFiles& files = configuration_.files();
  Bind(c_.Zapis1, [&files] { files.SaveConfigurationFile(); });
  Bind(c_.Odczyt1, [&files] { files.LoadConfigurationFile(); });
  Bind(c_.Porownaj1, [&files] { files.CompareWithFile(); });
  ConfigurationBackups& backups = configuration_.backups();
  Bind(c_.Kopie1, [&backups] { backups.OpenBackupsWindow(); });

  // The key filters are the fields' FieldFilter validators, which the layout installs with
  // the fields' length limits.
  FieldEditors& e = configuration_.editors();
  // The access code is bound by hand with its own rule, apart from the parameters walked below.
  OnFocusExit(c_.Edit_haslo, Guarded(c_.Edit_haslo, [&e, field = c_.Edit_haslo] {
                e.ApplyExitRule(field, kAccessCodeExitRule);
              }));
  // Walking the table gives each parameter its exit rule and change marking from its row, with no
  // line of its own here.
  for (const Parameter& parameter : ParameterTable()) {
    if (parameter.exitRule.minimumLength > 0) {
      QLineEdit* field = ConfigurationEdit(*this, ControlsOf(parameter).control);
      // The rule is captured by reference into the table, so the table must outlive these
      // connections.
      OnFocusExit(field,
                  Guarded(field, [&e, field, &rule = parameter.exitRule] { e.ApplyExitRule(field, rule); }));
    }
    // TempKorekta has no change marking of its own: its spin button marks it on every click.
    if (parameter.kind == &kind::kTempCorrection) {
      continue;
    }
    for (std::string_view name : {ControlsOf(parameter).control, ControlsOf(parameter).secondControl}) {
      // A parameter with a single control leaves the second name empty.
      if (name.empty()) {
        continue;
      }
      QWidget* control = ConfigurationControl(*this, name);
      if (auto* field = qobject_cast<QLineEdit*>(control)) {
        // textChanged also fires when the program sets the text, so MarkEdited runs for those
        // changes too.
        connect(field, &QLineEdit::textChanged, this, Guarded(field, [&e, field] { e.MarkEdited(field); }));
      } else {
        // Other controls are marked on gaining focus, before any change is made in them.
        OnFocusEnter(control, Guarded(control, [&e, control] { e.MarkEdited(control); }));
      }
    }
  }
  // The list's closing and activated can both follow a single pick, so FillSmsCentreNumber must
  // bear running twice. activated also covers a choice made by keyboard with the list closed.
  OnListClosed(c_.Combo_operator, Guarded(c_.Combo_operator, [&e] { e.FillSmsCentreNumber(); }));
  connect(c_.Combo_operator, &QComboBox::activated, this,
          Guarded(c_.Combo_operator, [&e] { e.FillSmsCentreNumber(); }));

  TemperatureSettings& t = configuration_.temperature();
  using Step = void (TemperatureSettings::*)();
  // Each pair holds the down step first and the up step second; the loop below relies on that
  // order. The button numbers do not follow the order of the settings.
  const std::pair<SpinButton*, std::pair<Step, Step>> spins[] = {
      {c_.SpinButton3, {&TemperatureSettings::StepTempMinDown, &TemperatureSettings::StepTempMinUp}},
      {c_.SpinButton2, {&TemperatureSettings::StepTempMaxDown, &TemperatureSettings::StepTempMaxUp}},
      {c_.SpinButton1, {&TemperatureSettings::StepCorrectionDown, &TemperatureSettings::StepCorrectionUp}},
      {c_.SpinButton4, {&TemperatureSettings::StepLogIntervalDown, &TemperatureSettings::StepLogIntervalUp}},
  };
  for (const auto& [spin, steps] : spins) {
    // The steps are copied into the handlers, because the array is gone once this function
    // returns.
    connect(spin, &SpinButton::downClicked, this, Guarded(spin, [&t, down = steps.first] { (t.*down)(); }));
    connect(spin, &SpinButton::upClicked, this, Guarded(spin, [&t, up = steps.second] { (t.*up)(); }));
  }
}

void MainWindow::BindHistory() {
  HistoryDownloadController& h = historyDownload_;
  BindWaited(c_.ButtonPobierz, [&h] { h.StartHistoryDownload(); });
  Bind(c_.ButtonSTOP, [&h] { h.StopHistoryDownload(); });
  // The mouse press stops the download without waiting for the release, while the click above
  // serves the keyboard. A full mouse click brings both, so StopHistoryDownload must bear a second
  // call.
  OnMousePress(c_.ButtonSTOP, Guarded(c_.ButtonSTOP, [&h] { h.StopHistoryDownload(); }));
  HistoryFiles& f = historyFiles_;
  Bind(c_.ButtonZapisz, [&f] { f.SaveHistoryToFile(); });
  Bind(c_.Button1, [&f] { f.PrintHistory(); });
  Bind(c_.ButtonPodglad, [&f] { f.PreviewHistoryPrint(); });
  Bind(c_.ButtonWykres, [this] { OpenHistoryChart(); });
  // Erasing waits its turn as the download does, while the file, print and chart handlers run at
  // once.
  BindWaited(c_.ButtonKasuj, [&h] { h.EraseHistory(); });
}

void MainWindow::BindRecordsAndFiles() {
  Bind(c_.DziennikTransmisji1, [this] { OpenTrafficLog(); });
  Bind(c_.StanNaZywo1, [this] { OpenLiveStatus(); });
  Bind(c_.ButtonStanNaZywo, [this] { OpenLiveStatus(); });
  Bind(c_.Instrukcja1, [this] { OpenGuide(); });
  Bind(c_.RaportDiagnostyczny1, [this] { report_.Save(this); });
  configuration_.files().OnFileUsed([this](const QString& path) { recentFiles_.Add(path); });
  recentFiles_.OnChosen([this](const QString& path) {
    // Guarded takes handlers without arguments, so the hook is called directly here. The path is
    // captured by reference, which holds only because the handler runs before Run returns.
    hook_.Run(c_.MenuPlik, [this, &path] { configuration_.files().LoadFile(path); });
  });
}

}  // namespace kr4
