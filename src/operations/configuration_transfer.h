#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "config/parameter_table.h"
#include "config/parameter_values.h"
#include "operations/outcome_texts.h"

namespace kr4 {

class Link;

// What a configuration transfer shows as it goes; the window and the command line each show
// it their own way.
class TransferView {
 public:
  virtual ~TransferView() = default;

  // Before each read request goes out: the window lets what is waiting run first.
  virtual void BeforeRequest() {}
  // Progress in percent, 0 to 100, after each answered request.
  virtual void ShowProgress(int percent) = 0;
  // The controller acknowledged the write of the parameter with the payload `sent`.
  virtual void ParameterWritten(const Parameter& /*parameter*/, const Bytes& /*sent*/) {}
};

// The 20 configuration parameters between the tool and one controller: read all of them,
// write all of them, and what the controller confirmed since the login. The link's listener
// hands every parameter reply to TakeReply. A request that stays unanswered ends the
// transfer; the listener has then heard NoReply and tells why.
class ConfigurationTransfer {
 public:
  explicit ConfigurationTransfer(Link& link) : link_(link) {}
  ConfigurationTransfer(const ConfigurationTransfer&) = delete;
  ConfigurationTransfer& operator=(const ConfigurationTransfer&) = delete;

  // Each parameter as the controller last confirmed it, by a read reply or an acknowledged
  // write; nothing for one it has not.
  const ParameterValues& Confirmed() const { return confirmed_; }
  // A new login: the cable may now lead to another controller.
  void Forget() { confirmed_ = {}; }

  // A parameter's read reply, whenever it comes: what it confirms, and the parameter with the
  // value it gave; nothing for a reply of another type or one too short for its row (which
  // confirms nothing, and is never read past its end).
  struct ReadValue {
    const Parameter* parameter;
    Bytes value;
  };
  std::optional<ReadValue> TakeReply(std::uint8_t type, const Bytes& payload);

  // Reads the 20 in table order. False at the first read left unanswered.
  bool ReadAll(TransferView& view);
  // Writes the 20 payloads in table order, each checked and known beforehand. What the
  // controller acknowledged, in table order: all 20 unless a write was left unanswered.
  ParameterValues WriteAll(const ParameterValues& payloads, TransferView& view);
  // How far the latest WriteAll got, also one that a failure ended: for the words that say
  // what the controller may now hold.
  WriteProgress LastWrite() const;
  // After a read-back: each parameter the controller holds otherwise than it was sent.
  std::vector<ValueDifference> ReadBackMismatches(const ParameterValues& sent) const;

 private:
  Link& link_;
  ParameterValues confirmed_;
  // The link's count of bytes written when the latest write began, and its rows acknowledged.
  std::uint64_t writeBegan_ = 0;
  int rowsAcknowledged_ = 0;
  bool nextRowSent_ = false;
};

}  // namespace kr4
