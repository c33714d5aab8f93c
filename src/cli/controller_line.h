#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "link/link.h"
#include "link/link_listener.h"
#include "link/port_error.h"
#include "platform/serial/qt_link_host.h"
#include "protocol/reply_types.h"
#include "traffic/traffic_log.h"

namespace kr4 {

class SerialPort;

// One controller's line without a window: its port, the link over it with its tick, and the
// replies handed to whoever asked for their type. What went wrong is kept as the window would
// have said it, for the command's report.
class ControllerLine : public QObject, public LinkListener {
 public:
  using ReplyHandler = std::function<void(std::uint8_t type, const Bytes& payload)>;

  ControllerLine(std::unique_ptr<SerialPort> port, const std::string& portName, bool keepTraffic);
  ~ControllerLine() override;
  ControllerLine(const ControllerLine&) = delete;
  ControllerLine& operator=(const ControllerLine&) = delete;

  // Opens the port at 4800 baud 8N1. False, with the failure kept and its kind in `fault`,
  // when it cannot be opened.
  bool Open(PortFault& fault);
  Link& link() { return link_; }
  void HandleReplies(ReplyType type, ReplyHandler handler) { handlers_[type] = std::move(handler); }

  // The first failure the line met: the port lost or refused, a request unanswered (UTF-8).
  const std::optional<std::string>& Failure() const { return failure_; }
  void NoteFailure(const std::string& text);
  // While set, an unanswered request is no failure (the logout at the end).
  void SetUnansweredIsFailure(bool failure) { unansweredIsFailure_ = failure; }

  // Every frame written has left the port by now: a write waits until it has.
  void Close();
  // The frames both ways, masked, when kept.
  const TrafficLog& Traffic() const { return traffic_; }

  void ReplyArrived(std::uint8_t type, const Bytes& payload) override;
  void NoReply(std::uint8_t awaited) override;
  void StatusPollDue() override {}

 private:
  void Record(TrafficDirection direction, const Bytes& frame);

  std::unique_ptr<SerialPort> port_;
  std::string portName_;
  QtLinkHost host_;
  Link link_;
  QTimer tick_;
  std::map<ReplyType, ReplyHandler> handlers_;
  std::optional<std::string> failure_;
  bool unansweredIsFailure_ = true;
  bool keepTraffic_;
  TrafficLog traffic_;
};

}  // namespace kr4
