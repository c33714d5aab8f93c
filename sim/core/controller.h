#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "core/bootloader.h"
#include "core/faults.h"
#include "core/history_log.h"
#include "core/line_noise.h"
#include "core/live_status.h"
#include "core/parameter_store.h"
#include "core/request_parser.h"
#include "core/status_script.h"
#include "settings.h"

namespace kr4::sim {

struct ControllerOptions {
  std::string accessCode = settings::kDefaultAccessCode;
  // The firmware version character of the login reply; ":" is version 2.0.
  std::uint8_t versionChar = ':';
  std::size_t historyEntries = 20;
  // How many entries still go out after a stop request, as the controller finishes what it
  // had under way.
  std::size_t entriesAfterStop = 2;
  // Starts as an update cut short leaves a controller: its firmware is gone and only the
  // bootloader runs, answering nothing but blocks; a restart request starts it again. An
  // update that ends brings the firmware back.
  bool waitingInBootloader = false;
  // Status replies that change on a script, counted by the status requests taken; empty:
  // the live values only move on their own.
  StatusScript statusScript{};
  Faults faults{};
};

// The KR-4 as seen from the serial line. Request bytes go in as they come; answers come out
// as chunks, each chunk being what the controller writes to the line in one go, so that the
// host can pace them. Nothing here knows about time.
class Controller {
 public:
  // Throws std::invalid_argument for a noise rate outside 0 to 1.
  explicit Controller(const ControllerOptions& options = {});

  // Bytes from the line, split anywhere; noise and broken frames are skipped.
  void Receive(const Bytes& bytes);
  // The line has been quiet for a while: a frame begun before it is given up.
  void LineQuiet() { parser_.DropPartialFrame(); }
  bool HasPartialRequest() const { return parser_.HasPartialFrame(); }

  bool HasOutput() const;
  // The next chunk to write; empty when nothing is left (a dropped answer, or an acknowledgement
  // lost to line noise, may leave nothing).
  Bytes TakeChunk();

  // Moves the live values on, as one status request does.
  void AdvanceStatus() { status_.Step(); }

  const Faults& CurrentFaults() const { return faults_; }
  // Throws std::invalid_argument for a noise rate outside 0 to 1. The noise starts again
  // from its seed.
  void SetFaults(const Faults& faults);

  const std::string& AccessCode() const { return accessCode_; }
  bool LoggedIn() const { return loggedIn_; }
  // Throws std::out_of_range for a code that is not an even read code 4 to 42.
  const Bytes& ParameterValue(std::uint8_t readCode) const { return parameters_.Value(readCode); }
  void SetParameterValue(std::uint8_t readCode, const Bytes& value) { parameters_.SetValue(readCode, value); }
  // The six bytes of the last clock setting; empty before any.
  const Bytes& ClockBytes() const { return clock_; }
  const LiveStatus& Status() const { return status_; }
  const std::vector<HistoryEntry>& History() const { return history_; }
  // Throws std::invalid_argument above kMaxHistoryEntries.
  void SetHistory(const std::vector<HistoryEntry>& entries);
  bool InBootloader() const { return bootloader_.has_value(); }
  // The image of the last completed firmware update; empty before any.
  const Bytes& FirmwareImage() const { return firmwareImage_; }
  // Counts completed firmware updates, so a host can tell when a new image has arrived.
  unsigned FirmwareUpdates() const { return firmwareUpdates_; }

 private:
  // One answer before the faults shape it: a reply frame, or the bootloader's lone "!".
  struct Answer {
    bool bootAck = false;
    std::uint8_t type = 0;
    Bytes payload;
  };

  // A history transfer under way: entries go out one per answer, then the end reply.
  struct HistoryTransfer {
    std::size_t nextEntry = 0;
    std::optional<std::size_t> entriesLeftAfterStop;
    std::uint8_t endType = 0;
  };

  void Handle(const RequestFrame& request);
  void HandleBootloader(const RequestFrame& request);
  void HandleHistoryStop();
  void Restart();
  // The script's changes that are due at this status request.
  void ApplyStatusScript();
  // What a write of this value leaves in the store: the value, unless the fault misstores it.
  Bytes StoredValue(std::uint8_t readCode, const Bytes& written) const;
  void FinishFirmwareUpdate();
  void QueueReply(std::uint8_t type, const Bytes& payload = {});
  std::optional<Answer> NextAnswer();
  std::optional<Answer> NextHistoryAnswer();
  Bytes ShapeFrame(const Answer& answer) const;

  std::string accessCode_;
  std::uint8_t versionChar_;
  std::size_t entriesAfterStop_;
  Faults faults_;
  LineNoise sendNoise_;
  LineNoise receiveNoise_;

  RequestParser parser_;
  ParameterStore parameters_;
  LiveStatus status_;
  StatusScript statusScript_;
  std::size_t nextStatusChange_ = 0;
  unsigned long statusRequests_ = 0;
  std::vector<HistoryEntry> history_;
  Bytes clock_;
  bool loggedIn_ = false;
  std::optional<Bootloader> bootloader_;
  // No firmware to return to: the bootloader stays until an update ends.
  bool firmwareLost_ = false;
  Bytes firmwareImage_;
  unsigned firmwareUpdates_ = 0;

  std::deque<Answer> queued_;
  std::optional<HistoryTransfer> transfer_;
  unsigned answersTaken_ = 0;
  // What is left of a chunk being handed out byte by byte.
  std::deque<std::uint8_t> splitRest_;
};

}  // namespace kr4::sim
