#pragma once

#include <QObject>

#include "common/bytes.h"
#include "ui/session/window_state.h"

class QLabel;
class QLineEdit;
class QStatusBar;

namespace kr4 {

class ClampedGauge;
class SessionController;
class SessionLine;

// The main window's controls that show the controller's live status.
struct LiveStatusControls {
  QLineEdit& temperature;   // Temp
  QLineEdit& battery;       // Udc
  QLineEdit& supply;        // AC230
  ClampedGauge& signal;     // BarRSSI
  QLabel& eventsWaiting;    // LabelZd
  QLabel& smsUsed;          // LabelSMS
  QLabel& callsUsed;        // LabelVoice
  QLabel& firmware;         // TextWersja
  QStatusBar& modemBar;     // StatusBar
  QLabel& modemStage;       // StatusPanel
};

// The controller's live status in the window: each status reply of the poll shown in its
// fields, the firmware version the login gave, and the fields emptied while no session
// keeps them true.
class LiveStatusController : public QObject {
  Q_OBJECT

 public:
  LiveStatusController(LiveStatusControls controls, SessionController& session, SessionLine& line);

 private:
  void ShowState(WindowState state);
  void ShowLiveStatus(const Bytes& payload);
  void ShowFirmwareVersion(const QString& version);
  void ShowVersionUnknown();

  LiveStatusControls c_;
};

}  // namespace kr4
