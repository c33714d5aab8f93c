#pragma once

#include <QObject>

class QLabel;
class QMainWindow;

namespace kr4 {

class SessionController;
class TrafficRecorder;
struct MainWindowControls;

// The status line across the foot of the main window: the port, its settings ("4800 8N1"),
// the link's state and the time of the last reply. It follows the port list, the connection
// and login fields and the replies as they change.
class LineStatus : public QObject {
  Q_OBJECT

 public:
  LineStatus(QMainWindow& window, const MainWindowControls& controls, SessionController& session,
             TrafficRecorder& traffic);

 private:
  // Soon rather than at once: the session changes its state in several steps, and the last
  // of them has been taken by the time this runs.
  void RefreshSoon();
  void Refresh();

  const MainWindowControls& c_;
  SessionController& session_;
  TrafficRecorder& traffic_;
  QLabel* port_;
  QLabel* settings_;
  QLabel* state_;
  QLabel* lastReply_;
  bool refreshQueued_ = false;
};

}  // namespace kr4
