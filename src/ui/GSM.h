#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "link/link.h"
#include "link/port_list.h"
#include "platform/exception_hook.h"
#include "platform/qt_link_host.h"
#include "platform/ui_services.h"
#include "session/clock_bytes.h"
#include "ui/main_window_layout.h"

class QTimer;

namespace kr4 {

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
  // Runs a handler so that an error ends it and goes to HandleException.
  template <typename Handler>
  void RunGuarded(QObject* sender, Handler&& handler) {
    hook_.Run(sender, std::forward<Handler>(handler));
  }
  void HandleException(QObject* sender, std::exception_ptr error) { hook_.HandleException(sender, error); }
  // The COM port list window's refresh: the same as "COM ?".
  void ButtonCOMClick();

  // Temperature codes, shown in their fields.
  std::uint8_t TempMinCode = 0;
  std::uint8_t TempMaxCode = 0;
  std::uint8_t TempCorrectionCode = 0;
  void ShowTempMin();
  void ShowTempMax();
  void ShowTempCorrection();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void ConnectHandlers();
  void Bind(QObject* sender, void (TMain::*handler)());

  // Session and port list.
  void ComComboChange();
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

  // Configuration parameters and their editors (gsm_configuration.cpp, gsm_field_editors.cpp).
  void GiveFieldsStartColours();
  void ConnectConfigurationHandlers();
  void ApplyParameterReply(std::uint8_t type, const Bytes& payload);
  void ReadConfiguration();
  void WriteConfiguration();
  void SaveConfigurationFile();
  void LoadConfigurationFile();

  // History (gsm_history.cpp).
  void ConnectHistoryHandlers();
  void HandleHistoryReply(std::uint8_t type, const Bytes& payload);

  // Firmware update (gsm_firmware.cpp).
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
};

}  // namespace kr4
