#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace kr4 {

class Link;
class UiServices;

// The window's operations that wait for the controller (read, write, download, erase, login,
// logout, the password and update windows) take turns on the line. One pressed while another
// exchange waits (the status poll's, say) is kept and starts as soon as that exchange ends;
// a further press meanwhile beeps. Nothing pressed is dropped without a sound.
class OperationTurns : public QObject {
  Q_OBJECT

 public:
  OperationTurns(Link& link, UiServices& services) : link_(link), services_(services) {}

  // `control` is what was pressed: a kept operation whose control has been disabled
  // meanwhile (the session ended) beeps instead of running.
  void Run(QObject* control, std::function<void()> operation);
  // The link's exchange has ended: the kept operation gets its turn from the event loop.
  void ExchangeEnded();

 private:
  void Start(std::function<void()> operation);
  void ScheduleKept();
  void RunKept();

  Link& link_;
  UiServices& services_;
  bool running_ = false;
  bool scheduled_ = false;
  QPointer<QObject> keptControl_;
  std::function<void()> kept_;
};

}  // namespace kr4
