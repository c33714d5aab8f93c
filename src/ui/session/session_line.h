#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "operations/controller_line.h"
#include "platform/serial/qt_controller_line.h"
#include "protocol/reply_types.h"
#include "session/status_poll.h"
#include "ui/session/operation_turns.h"
#include "ui/traffic/traffic_recorder.h"

namespace kr4 {

class ExceptionHook;
class SerialPort;
class UiServices;

// The window's line to the controller: the shared controller line on the port (its link, its
// 100 ms tick and the dispatch of each reply to the one controller that handles its type),
// with the window's traffic log, the status poll's schedule and the turns of the operations
// that wait. The controllers are given it; none reaches the line through another.
class SessionLine : public QObject, private LineWatcher {
  Q_OBJECT

 public:
  using ReplyHandler = ControllerLine::ReplyHandler;

  SessionLine(SerialPort& port, UiServices& services, ExceptionHook& hook);

  ControllerLine& line() { return qtLine_.line(); }
  Link& link() { return line().link(); }
  SerialPort& port() { return port_; }
  // Every frame on the line, both ways.
  TrafficRecorder& traffic() { return traffic_; }
  // The operations that wait for the controller take their turns here.
  OperationTurns& turns() { return turns_; }
  StatusPoll& poll() { return poll_; }

  // The one handler of a type of reply; every reply goes to the handler of its type.
  void HandleReplies(ReplyType type, ReplyHandler handler) { line().HandleReplies(type, std::move(handler)); }
  // What the session does when a waited request goes unanswered or the port is lost (with
  // the words that say so), and where the note goes that queued requests went unwritten.
  void OnNoReply(std::function<void(std::uint8_t awaited)> noReply) { noReply_ = std::move(noReply); }
  void OnPortLost(std::function<void(const QString&)> lost) { portLost_ = std::move(lost); }
  void OnNote(std::function<void(const QString&)> note) { note_ = std::move(note); }

  // Straight to the port, outside any exchange: for the last request before the program ends.
  void WriteStraightToPort(const Bytes& frame);
  // Ends the exchange under way at its next pass and closes the port.
  void CloseLine();

 private:
  void Unanswered(std::uint8_t awaited) override;
  void PortLost(const std::string& text) override;
  void StatusPollDue() override;
  void ExchangeEnded() override { turns_.ExchangeEnded(); }
  // A word in the status line: a queued request went unwritten, so the operator asks again.
  void RequestsNotSent(const std::vector<std::uint8_t>& codes) override;

  SerialPort& port_;
  ExceptionHook& hook_;
  TrafficRecorder traffic_;
  QtControllerLine qtLine_;
  OperationTurns turns_;
  StatusPoll poll_;
  std::function<void(std::uint8_t)> noReply_;
  std::function<void(const QString&)> portLost_;
  std::function<void(const QString&)> note_;
};

}  // namespace kr4
