#include "operations/configuration_transfer.h"

#include "link/link.h"
#include "protocol/protocol.h"

namespace kr4 {

std::optional<ConfigurationTransfer::ReadValue> ConfigurationTransfer::TakeReply(std::uint8_t type,
                                                                                const Bytes& payload) {
  const Parameter* parameter = ParameterForReadCode(type);
  if (parameter == nullptr) {
    return std::nullopt;
  }
  std::optional<Bytes> value = PayloadOfReadReply(*parameter, payload);
  // Copied, because the value is moved into the result below. A reply too short stores nothing
  // here, which wipes what was confirmed for this parameter before.
  confirmed_[IndexOf(*parameter)] = value;
  if (!value) {
    return std::nullopt;
  }
  return ReadValue{parameter, std::move(*value)};
}

bool ConfigurationTransfer::ReadAll(TransferView& view) {
  for (const Parameter& parameter : ParameterTable()) {
    link_.ResetPollTick();
    view.BeforeRequest();
    link_.SendRequest(parameter.readCode, Bytes{payload::kReadParameter});
    // The listener has handed the reply to TakeReply before the wait sees it.
    const bool answered = link_.WaitForReply(kStandardWait, parameter.readCode).has_value();
    // The progress counts the read tried, so a read cut short says where it stopped.
    view.ShowProgress(ReadPercent(parameter.readCode));
    if (!answered) {
      return false;
    }
  }
  return true;
}

ParameterValues ConfigurationTransfer::WriteAll(const ParameterValues& payloads, TransferView& view) {
  writeBegan_ = link_.BytesWritten();
  rowsAcknowledged_ = 0;
  nextRowSent_ = false;
  // The view lets the window run before the first frame, with this write's progress in place.
  view.ShowProgress(0);
  ParameterValues acknowledged;
  for (const Parameter& parameter : ParameterTable()) {
    const Bytes& payload = *payloads[IndexOf(parameter)];
    nextRowSent_ = true;
    if (!link_.SendAndWait(parameter.writeCode, payload, parameter.writeWait)) {
      break;
    }
    confirmed_[IndexOf(parameter)] = payload;
    acknowledged[IndexOf(parameter)] = payload;
    rowsAcknowledged_ = parameter.row;
    nextRowSent_ = false;
    view.ParameterWritten(parameter, payload);
    view.ShowProgress(parameter.writePercent);
  }
  return acknowledged;
}

WriteProgress ConfigurationTransfer::LastWrite() const {
  return WriteProgress{link_.BytesWritten() != writeBegan_, rowsAcknowledged_, nextRowSent_};
}

// Needs a ReadAll after the write: WriteAll has put its acknowledged payloads into confirmed_, so
// without fresh replies they would be compared with themselves.
std::vector<ValueDifference> ConfigurationTransfer::ReadBackMismatches(const ParameterValues& sent) const {
  return CompareParameterValues(sent, confirmed_);
}

}  // namespace kr4
