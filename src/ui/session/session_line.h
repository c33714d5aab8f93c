#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "link/link.h"
#include "platform/serial/qt_link_host.h"
#include "protocol/reply_types.h"
#include "session/status_poll.h"
#include "ui/session/operation_turns.h"
#include "ui/traffic/traffic_recorder.h"

class QTimer;

namespace kr4 {

class ExceptionHook;
class SerialPort;
class UiServices;

// The window's line to the controller: the port, the link over it with its 100 ms tick, the
// status poll's schedule, the traffic log of every frame, and the dispatch of each reply to
// the one controller that handles its type. The controllers are given it; none reaches the
// line through another.
class SessionLine : public QObject, private LinkListener {
  Q_OBJECT

 public:
  using ReplyHandler = std::function<void(std::uint8_t type, const Bytes& payload)>;

  SessionLine(SerialPort& port, UiServices& services, ExceptionHook& hook);

  Link& link() { return link_; }
  SerialPort& port() { return port_; }
  // Every frame on the line, both ways.
  TrafficRecorder& traffic() { return traffic_; }
  // The operations that wait for the controller take their turns here.
  OperationTurns& turns() { return turns_; }
  StatusPoll& poll() { return poll_; }

  // The one handler of a type of reply; every reply goes to the handler of its type.
  void HandleReplies(ReplyType type, ReplyHandler handler);
  // What the session does when a waited request goes unanswered, and where the note goes
  // that queued requests went unwritten.
  void OnNoReply(std::function<void(std::uint8_t awaited)> noReply) { noReply_ = std::move(noReply); }
  void OnNote(std::function<void(const QString&)> note) { note_ = std::move(note); }

  // Straight to the port, outside any exchange: for the last request before the program ends.
  void WriteStraightToPort(const Bytes& frame);
  // Ends the exchange under way at its next pass and closes the port.
  void CloseLine();

 private:
  void ReplyArrived(std::uint8_t type, const Bytes& payload) override;
  void NoReply(std::uint8_t awaited) override;
  void StatusPollDue() override;
  void ExchangeEnded() override { turns_.ExchangeEnded(); }
  // A word in the status line: a queued request went unwritten, so the operator asks again.
  void RequestsNotSent(const std::vector<std::uint8_t>& codes) override;

  SerialPort& port_;
  ExceptionHook& hook_;
  TrafficRecorder traffic_;
  QtLinkHost host_;
  Link link_;
  OperationTurns turns_;
  StatusPoll poll_;
  QTimer* tick_;
  std::map<ReplyType, ReplyHandler> replyHandlers_;
  std::function<void(std::uint8_t)> noReply_;
  std::function<void(const QString&)> note_;
};

}  // namespace kr4
