#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include "common/bytes.h"
#include "link/port_error.h"
#include "ui/session/port_chooser.h"
#include "ui/session/window_state.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace kr4 {

class ExceptionHook;
class PortListSource;
class SessionLine;
class UiServices;

// The main window's controls that belong to the session: the port list, the access code and
// the two fields that show the link and the login.
struct SessionControls {
  QComboBox& ports;       // ComCombo
  QLineEdit& accessCode;  // Edit_haslo
  QLineEdit& linkField;   // Edit_status: "POŁĄCZONY" / "ROZŁĄCZONY"
  QLineEdit& loginField;  // Edit_logon: "ZALOGOWANY" / "WYLOGOWANY"
};

// The session with the controller: the port chosen (its list is the PortChooser's), login
// and logout, the end of a session however it comes, and the window's state, which decides
// what the controls offer. The other controllers hear of its changes through its signals.
class SessionController : public QObject {
  Q_OBJECT

 public:
  struct Environment {
    QWidget& window;
    SessionControls controls;
    SessionLine& line;
    PortListSource& portSource;
    UiServices& services;
    ExceptionHook& hook;
  };

  explicit SessionController(Environment environment);

  // The port list and the port chosen in it.
  PortChooser& ports() { return ports_; }

  bool LoggedIn() const;
  bool PollEnabled() const;
  // The firmware version the login reply gave ("KR-4 v 2.0"); empty while logged out.
  const QString& FirmwareVersion() const { return firmwareVersion_; }

  // The window's start: the port's speed, the port list filled, the state shown.
  void Start();

  // The line's settings as the operator reads them: "4800 8N1".
  static QString LineSettings();
  // "Rozłączony", "Połączony, niezalogowany" or "Zalogowany".
  QString LinkStateText() const;
  // The open port stopped working, as `text` says: the session ends, the operator is told
  // once, and the port stays chosen so that "POŁĄCZ" opens it again once it is back.
  void PortLost(const QString& text);
  // A write failed under an operation, with the fault it met: an open port is closed and
  // lost; a closed one is said to be closed, and that nothing reached the controller unless
  // the operation had sent something before.
  void PortFailed(PortFault fault);

  // Login and logout.
  void LogIn();
  void LogOut();
  // The controller took the login (or a new access code): the poll starts.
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

 signals:
  // The window's state may have changed: the controls, the live status and the panels follow.
  void StateChanged(WindowState state);
  // A login was accepted: what was known of the controller may be another's now.
  void NewSession();
  // The session has ended; the firmware version is no longer known.
  void SessionEnded();
  // The login reply told the controller's firmware version.
  void FirmwareVersionChanged(const QString& version);

 private:
  // An unanswered wait: a write that falls silent says what the controller may now hold.
  void NoReply(std::uint8_t awaited);
  // Tells the state to the controls, the status poll and the live status.
  void ShowState();
  // The message with, on a line of its own, how far the activity it ends had got.
  QString WithCutShortText(const QString& message);
  QString CutShortText(WindowState activity) const;
  // "ROZŁĄCZONY" on red: after a logout and after a lost port.
  void ShowDisconnected();
  void TakeFirmwareVersion(const Bytes& payload);

  QWidget& window_;
  SessionControls c_;
  SessionLine& line_;
  UiServices& services_;
  PortChooser ports_;
  // "POŁĄCZ" opened the port and no logout or loss has ended that since.
  bool connected_ = false;
  std::vector<WindowState> activities_;
  QString cutShort_;
  std::map<WindowState, std::function<QString()>> cutShortDescriptions_;
  // The link's count of bytes written when the outermost activity began, and whether the one
  // noted as cut short had written any since.
  std::uint64_t activityBegan_ = 0;
  bool cutShortAfterSending_ = false;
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
