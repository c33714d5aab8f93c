#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "live/status_record.h"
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
// keeps them true. Every reply of a session is kept, from its login to its end, in the
// session's record; the next login starts a new one.
class LiveStatusController : public QObject {
  Q_OBJECT

 public:
  // dailyLimits: the SMS and call limits the window knows (read or set), asked at each reply.
  LiveStatusController(LiveStatusControls controls, SessionController& session, SessionLine& line,
                       std::function<ClockTime()> localTime, std::function<DailyLimits()> dailyLimits);

  // The latest session's replies, also after it ended, and the port it ran on.
  const StatusRecord& Record() const { return record_; }
  const QString& RecordPort() const { return recordPort_; }

 signals:
  // A login began a new record.
  void RecordStarted();
  // The record kept another reply; `changes` are those it showed.
  void ReplyRecorded(const std::vector<NamedChange>& changes);

 private:
  void StartRecord();
  void ShowState(WindowState state);
  void ShowLiveStatus(const Bytes& payload);
  void ShowFirmwareVersion(const QString& version);
  void ShowVersionUnknown();

  LiveStatusControls c_;
  SessionLine& line_;
  std::function<ClockTime()> localTime_;
  std::function<DailyLimits()> dailyLimits_;
  StatusRecord record_;
  QString recordPort_;
  bool recording_ = false;  // from a login to the session's end
};

}  // namespace kr4
