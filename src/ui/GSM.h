#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "link/link.h"
#include "link/port_error.h"
#include "link/port_list.h"
#include "platform/exception_hook.h"
#include "platform/qt_link_host.h"
#include "platform/ui_services.h"
#include "platform/whole_file_writer.h"
#include "session/clock_bytes.h"
#include "ui/main_window_layout.h"

class QTimer;

namespace kr4 {

class HistoryLineFeed;
class SerialPort;
class TFormJakieCOM;

// The main window and the program-wide state of the tool. One instance lives for the whole
// run; every operation runs on the UI thread.
//
// Program-wide state held here: the link (its request, reply and receive variables and the
// session flags LoggedIn and PollEnabled), the port lists, HistoryStop, the three
// temperature codes, FileImage and FirmwareSize, and the shared save dialog's settings.
class TMain : public QMainWindow {
  Q_OBJECT

 public:
  // What the window needs of the world; tests pass a simulated port and scripted dialogs.
  struct Environment {
    SerialPort& port;
    PortListSource& portSource;
    UiServices& services;
    std::function<ClockTime()> localTime;
  };

  explicit TMain(Environment environment);
  ~TMain() override;

  const MainWindowControls& controls() const { return c_; }
  Link& link() { return link_; }
  UiServices& services() { return services_; }
  ExceptionHook& exceptionHook() { return hook_; }
  const PortLists& portLists() const { return portLists_; }
  TFormJakieCOM& FormJakieCOM() { return *formJakieCOM_; }
  bool HistoryStop() const { return historyStop_; }

  // Session.
  void MarkLoggedIn();
  void MarkLoggedOut();
  void ShowLoggedInControls();
  void ShowIdleControls();
  void RefreshPortList();
  // The port named on the command line, chosen as the operator would (gsm_start_port.cpp).
  void ChooseStartPort(const QString& portName);
  // Runs a handler so that an error ends it and goes to HandleException.
  template <typename Handler>
  void RunGuarded(QObject* sender, Handler&& handler) {
    hook_.Run(sender, std::forward<Handler>(handler));
  }
  void HandleException(QObject* sender, std::exception_ptr error) { hook_.HandleException(sender, error); }
  // The COM port list window's refresh: the same as "COM ?".
  void ButtonCOMClick();

  // Reads the file whole into FileImage and checks its magic and checksum, showing the
  // boxes of each failure. A file that cannot be opened, that is no regular file, or whose
  // size no file of the tool has, is refused before it is read.
  bool LoadAndCheckFile(const QString& path, std::string_view magic);
  const Bytes& FileImage() const { return fileImage_; }
  // "C:" of a dialog's folder: the home folder where there are no drive letters.
  static QString DialogFolder(const QString& windowsFolder);
  // A file save's outcome told to the operator: "Błąd zapisu", saying why where it is known.
  // True when the file was written.
  bool ReportWrite(WriteResult result, const QString& path);
  static QString NotARegularFileText(const QString& headline, const QString& path);

  // Temperature codes, shown in their fields.
  std::uint8_t TempMinCode = 0;
  std::uint8_t TempMaxCode = 0;
  std::uint8_t TempCorrectionCode = 0;
  void ShowTempMin();
  void ShowTempMax();
  void ShowTempCorrection();

 protected:
  // Asks first when a history download or a configuration transfer would be cut short.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void ConnectHandlers();
  void Bind(QObject* sender, void (TMain::*handler)());

  // Session and port list.
  void ComComboChange();
  // The open port stopped working: the session ends, the operator is told once, and the
  // port stays chosen so that "POŁĄCZ" opens it again once it is back.
  void PortLost(PortFault fault);
  // "ROZŁĄCZONY" on red, "ROZŁĄCZ" off: after a logout and after a lost port.
  void ShowDisconnected();
  void Button_polaczClick();
  void Button_rozlaczClick();
  void Oprogramie1Click();

  // Replies.
  void HandleReply(std::uint8_t type, const Bytes& payload);
  void ShowFirmwareVersion(const Bytes& payload);
  void ShowLiveStatus(const Bytes& payload);

  // Device commands.
  void Button_zmiana_haslaClick();
  void ButtonRestartClick();
  void ButtonResetlimitClick();
  void ButtonCzasClick();

  // ---- Configuration: parameters, transfer, field editors, files. Owned by
  // gsm_configuration.cpp, gsm_configuration_transfer.cpp, gsm_field_editors.cpp,
  // gsm_temperature.cpp and gsm_configuration_file.cpp; declarations those files need go
  // here. ----
  void GiveFieldsStartColours();
  void ConnectConfigurationHandlers();
  // A handler bound to a signal or an event, run like every other handler.
  std::function<void()> Guarded(QObject* sender, void (TMain::*handler)());
  void ApplyParameterReply(std::uint8_t type, const Bytes& payload);
  // Before a write or a save sends or writes anything: beeps and names the first field
  // whose value cannot go out as it is. The access code goes into a file only.
  bool CheckFieldsToSend(bool withAccessCode);
  void RefuseField(std::string_view label);
  // Transfer (gsm_configuration_transfer.cpp); one runs at a time.
  void ReadConfiguration();
  void WriteConfiguration();
  // The look of a transfer under way: speed buttons and session controls off, the bar shown.
  void ShowTransferStarting(const QString& caption);
  // What closing the window now would cut short, as a question; nothing when nothing runs.
  std::optional<QString> QuestionBeforeClosing() const;
  void CutRunningTransferShort();
  void SpeedButton3Click();
  void Icon_putClick();
  void Pobierz1Click();
  void Zapisz1Click();
  enum class Transfer { kNone, kRead, kWrite };
  Transfer configurationTransfer_ = Transfer::kNone;
  // Files (gsm_configuration_file.cpp).
  void SaveConfigurationFile();
  void LoadConfigurationFile();
  void Zapis1Click();
  void Odczyt1Click();
  // Field editors (gsm_field_editors.cpp). The key filters are the fields' FieldFilter
  // validators, which the layout installs with the fields' length limits.
  void ConnectFieldEditors();
  void Edit_hasloExit();
  void Edit_pinExit();
  void Edit_LimitSMSExit();
  void Edit_LimitVoiceExit();
  void Edit_pinChange();
  void Edit_operatorChange();
  void Edit_Tel1Change();
  void Edit_Tel2Change();
  void Edit_Tel3Change();
  void Edit_Tel4Change();
  void Edit_IN1NChange();
  void Edit_IN2NChange();
  void Edit_IN1AChange();
  void Edit_IN2AChange();
  void Edit_IN3AChange();
  void Edit_Out2zalChange();
  void Edit_LimitSMSChange();
  void Edit_IN4NChange();
  void Edit_IN4AChange();
  void Edit_LimitVoiceChange();
  void BoxFiltrSMSEnter();
  void VoiceBoxEnter();
  void Combo_operatorCloseUp();
  // Temperature settings (gsm_temperature.cpp).
  void ConnectTemperatureHandlers();
  void SpinButton3DownClick();
  void SpinButton3UpClick();
  void SpinButton2DownClick();
  void SpinButton2UpClick();
  void SpinButton1DownClick();
  void SpinButton1UpClick();
  void SpinButton4DownClick();
  void SpinButton4UpClick();
  void TempMinChange();
  void TempMaxChange();
  void TempZapiszChange();

  // ---- History: download, view, save, print, erase. Owned by gsm_history.cpp;
  // declarations it needs go here. ----
  void ConnectHistoryHandlers();
  void HandleHistoryReply(std::uint8_t type, const Bytes& payload);
  void ButtonPobierzClick();
  void ButtonSTOPClick();
  void ButtonSTOPMouseDown();
  void ButtonZapiszClick();
  void Button1Click();
  void ButtonKasujClick();
  void ShowHistoryHeader(const Bytes& payload);
  void ShowHistoryEntry(const Bytes& payload);
  void EndHistory();
  void AcknowledgeHistoryStop();
  void SaveHistoryFile(const QString& path);
  // A download whose controller falls silent between entries would otherwise wait for ever
  // without a word: after a pause far longer than an entry takes, the operator is told.
  void WatchHistory();
  void HistoryFellSilent();
  QTimer* historyWatch_ = nullptr;
  HistoryLineFeed* historyLines_ = nullptr;

  // ---- Firmware update. Owned by gsm_firmware.cpp; declarations it needs go here. ----
 public:
  // The update window drives the link itself: it sends, waits and sleeps through this host.
  LinkHost& linkHost() { return host_; }

 private:
  void ButtonFirmwareClick();

  Environment env_;
  UiServices& services_;
  MainWindowControls c_;
  ExceptionHook hook_;
  QtLinkHost host_;
  Link link_;
  QTimer* timer_;
  PortLists portLists_;
  bool historyStop_ = false;
  std::unique_ptr<TFormJakieCOM> formJakieCOM_;
  // SaveDialog, which the history save and the configuration save share: what one leaves
  // set, the other finds.
  FileDialogSetup saveDialog_;
  Bytes fileImage_;
};

}  // namespace kr4
