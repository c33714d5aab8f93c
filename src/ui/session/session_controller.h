#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include "common/clock_time.h"
#include "link/link.h"
#include "link/port_error.h"
#include "platform/serial/qt_link_host.h"
#include "protocol/reply_types.h"
#include "session/status_poll.h"
#include "ui/session/operation_turns.h"
#include "ui/session/port_chooser.h"
#include "ui/session/window_state.h"
#include "ui/traffic/traffic_recorder.h"

class QTimer;
class QWidget;

namespace kr4 {

class ExceptionHook;
class PortListSource;
class SerialPort;
class UiServices;
struct MainWindowControls;

// The session with the controller: the port (its list and choice are the PortChooser's), the
// line (link and 100 ms tick), login and logout, the live status poll, the device commands,
// and the window's state, which decides what the controls offer.
class SessionController : public QObject, private LinkListener {
  Q_OBJECT

 public:
  struct Environment {
    QWidget& window;
    const MainWindowControls& controls;
    SerialPort& port;
    PortListSource& portSource;
    UiServices& services;
    ExceptionHook& hook;
    std::function<ClockTime()> localTime;
  };
  using ReplyHandler = std::function<void(std::uint8_t type, const Bytes& payload)>;

  explicit SessionController(Environment environment);

  Link& link() { return link_; }
  // The operations that wait for the controller take their turns here.
  OperationTurns& turns() { return turns_; }
  UiServices& services() { return services_; }
  ExceptionHook& hook() { return hook_; }
  QWidget& window() { return window_; }
  const MainWindowControls& controls() const { return c_; }
  ClockTime LocalTime() const { return localTime_(); }
  // The port list and the port chosen in it.
  PortChooser& ports() { return ports_; }
  SerialPort& port() { return port_; }
  // Every frame on the line, both ways.
  TrafficRecorder& traffic() { return traffic_; }

  bool LoggedIn() const { return poll_.LoggedIn(); }
  // The firmware version the login reply gave ("KR-4 v 2.0"); empty while logged out.
  const QString& FirmwareVersion() const { return firmwareVersion_; }
  bool PollEnabled() const { return poll_.PollEnabled(); }

  // The one handler of a type of reply; every reply goes to the handler of its type.
  void HandleReplies(ReplyType type, ReplyHandler handler);
  // Runs at every accepted login: what was known of the controller may be another's now.
  void OnNewSession(std::function<void()> begin) { newSession_.push_back(std::move(begin)); }

  // The window's start: the port's speed, the status fields empty, the port list filled.
  void Start();

  // The line's settings as the operator reads them: "4800 8N1".
  static QString LineSettings();
  // "Rozłączony", "Połączony, niezalogowany" or "Zalogowany".
  QString LinkStateText() const;
  // The open port stopped working: the session ends, the operator is told once, and the
  // port stays chosen so that "POŁĄCZ" opens it again once it is back.
  void PortLost(PortFault fault);
  // A write failed under an operation, with the fault it met: an open port is closed and
  // lost; a closed one is said to be closed, and that nothing reached the controller unless
  // the operation had sent something before.
  void PortFailed(PortFault fault);
  // Straight to the port, outside any exchange: for the last request before the program ends.
  void WriteStraightToPort(const Bytes& frame);
  // Ends the exchange under way at its next pass and closes the port.
  void CloseLine();

  // Login and logout.
  void LogIn();
  void LogOut();
  void MarkLoggedIn();
  // The session has ended (a logout, a lost port, an unanswered wait, a firmware update); a
  // download ends with it.
  void MarkLoggedOut();

  // The window's state: the latest activity under way, else the session's own.
  WindowState State() const;
  bool InActivity(WindowState activity) const;
  // An activity holds the window from its start to its end (see ActivityHold); the window
  // then shows the session as it stands, which the activity may have ended meanwhile.
  void BeginActivity(WindowState activity);
  void EndActivity(WindowState activity);
  // How far the read, write or update that a failure cut short had got ("Przerwano zapis
  // konfiguracji przy 45 %…"), for the failure's message; empty when none was under way. An
  // activity left by an exception notes itself on the way out (NoteCutShort), since the
  // message comes only after the unwinding; the note is taken once.
  QString TakeCutShortText();
  void NoteCutShort(WindowState activity);
  // What the activity had got to when a failure cut it short, in its own words, asked once
  // for the failure's message; an activity that describes nothing adds nothing.
  void DescribeCutShort(WindowState activity, std::function<QString()> describe) {
    cutShortDescriptions_[activity] = std::move(describe);
  }

  // Device commands.
  // The new-password window's "Zapisz": true once the controller has taken the code. A
  // refused code, or a repeat that differs from it, is told over `dialog`.
  bool ChangePassword(QWidget* dialog, const QString& password, const QString& repeated);
  void RestartController();
  void ZeroDailyCounters();
  void SetControllerClock();

 private:
  void ReplyArrived(std::uint8_t type, const Bytes& payload) override;
  void NoReply(std::uint8_t awaited) override;
  void StatusPollDue() override;
  void ExchangeEnded() override { turns_.ExchangeEnded(); }
  // A word in the status line: a queued request went unwritten, so the operator asks again.
  void RequestsNotSent(const std::vector<std::uint8_t>& codes) override;
  // A note in the window's status line, where a request without a reply says it went out.
  void ShowNote(const QString& note);
  // Applies State() to the controls, the status poll and the live status fields.
  void ShowState();
  // Only the controls: the port list's choice changed.
  void ApplyControls();
  // The message with, on a line of its own, how far the activity it ends had got.
  QString WithCutShortText(const QString& message);
  QString CutShortText(WindowState activity) const;
  // "ROZŁĄCZONY" on red: after a logout and after a lost port.
  void ShowDisconnected();
  void ShowFirmwareVersion(const Bytes& payload);
  void ShowLiveStatus(const Bytes& payload);

  QWidget& window_;
  const MainWindowControls& c_;
  SerialPort& port_;
  UiServices& services_;
  ExceptionHook& hook_;
  std::function<ClockTime()> localTime_;
  TrafficRecorder traffic_;
  QtLinkHost host_;
  Link link_;
  OperationTurns turns_;
  StatusPoll poll_;
  QTimer* tick_;
  PortChooser ports_;
  std::map<ReplyType, ReplyHandler> replyHandlers_;
  // "POŁĄCZ" opened the port and no logout or loss has ended that since.
  bool connected_ = false;
  std::vector<WindowState> activities_;
  QString cutShort_;
  std::map<WindowState, std::function<QString()>> cutShortDescriptions_;
  // The link's count of bytes written when the outermost activity began, and whether the one
  // noted as cut short had written any since.
  std::uint64_t activityBegan_ = 0;
  bool cutShortAfterSending_ = false;
  std::vector<std::function<void()>> newSession_;
  QString firmwareVersion_;
};

// Holds the window in an activity's state for the life of a scope.
class ActivityHold {
 public:
  ActivityHold(SessionController& session, WindowState activity)
      : session_(session), activity_(activity), exceptionsAtStart_(std::uncaught_exceptions()) {
    session_.BeginActivity(activity_);
  }
  ~ActivityHold() {
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
      session_.NoteCutShort(activity_);
    }
    session_.EndActivity(activity_);
  }
  ActivityHold(const ActivityHold&) = delete;
  ActivityHold& operator=(const ActivityHold&) = delete;

 private:
  SessionController& session_;
  WindowState activity_;
  int exceptionsAtStart_;
};

}  // namespace kr4
