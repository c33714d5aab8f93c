/*
 * Plays the device's end of the serial line: request bytes go in, answer bytes come out in chunks.
 * Receive passes the bytes through the line noise and the request parser, then hands the requests
 * found to the bootloader or the firmware side, whichever is running. Replies wait in a queue,
 * while a history transfer makes its answers one at a time as they are asked for. TakeChunk pulls
 * the next answer, queue first, and lets the faults alter it on the way out.
 */
#include "core/controller.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "link/frames.h"
#include "protocol/protocol.h"

namespace kr4::sim {

namespace {

constexpr std::uint8_t kTemperatureLimitsCode = 30;
constexpr std::size_t kClockSize = 6;
// Line noise put in front of replies; it holds no reply start byte.
constexpr std::array<std::uint8_t, 4> kGarbage = {0x00, 0x55, 0xAA, 0xFF};

// The two directions of the line get their noise from different seeds, so they do not
// damage the same positions.
LineNoise SendNoise(const Faults& faults) { return LineNoise(faults.sendNoise, faults.noiseSeed); }
LineNoise ReceiveNoise(const Faults& faults) { return LineNoise(faults.receiveNoise, faults.noiseSeed + 1); }

// Low byte first: 20 entries are 160 bytes, sent as A0 00. Two bytes are enough because the log is
// held to kMaxHistoryEntries, 8191 entries or 65528 bytes.
Bytes HistorySizeBytes(std::size_t entries) {
  const std::size_t size = entries * std::tuple_size_v<HistoryEntry>;
  return {static_cast<std::uint8_t>(size & 0xFF), static_cast<std::uint8_t>(size >> 8)};
}

}  // namespace

Controller::Controller(const ControllerOptions& options)
    : accessCode_(options.accessCode),
      versionChar_(options.versionChar),
      entriesAfterStop_(options.entriesAfterStop),
      faults_(options.faults),
      sendNoise_(SendNoise(options.faults)),
      receiveNoise_(ReceiveNoise(options.faults)),
      statusScript_(options.statusScript),
      history_(GenerateHistory(options.historyEntries)) {
  if (options.waitingInBootloader) {
    firmwareLost_ = true;
    bootloader_.emplace();
  }
}

// The count of answers taken is not reset here, so dropReply counts from the controller's
// construction, and a number already passed drops nothing.
void Controller::SetFaults(const Faults& faults) {
  LineNoise sendNoise = SendNoise(faults);  // throws before anything changes
  LineNoise receiveNoise = ReceiveNoise(faults);
  faults_ = faults;
  sendNoise_ = std::move(sendNoise);
  receiveNoise_ = std::move(receiveNoise);
}

// A transfer under way keeps its position and goes on from there in the new log; if that is
// shorter, the end reply comes next.
void Controller::SetHistory(const std::vector<HistoryEntry>& entries) {
  if (entries.size() > kMaxHistoryEntries) {
    throw std::invalid_argument("a history holds at most " + std::to_string(kMaxHistoryEntries) + " entries");
  }
  history_ = entries;
}

void Controller::Receive(const Bytes& bytes) {
  // Returning before the noise is applied leaves its generator where it was, and the parser sees
  // none of these bytes.
  if (faults_.silent) {
    return;
  }
  for (const RequestFrame& request : parser_.Feed(receiveNoise_.Carry(bytes))) {
    // Checked per request, since a restart changes which side takes the next request of the same
    // batch.
    if (bootloader_) {
      HandleBootloader(request);
    } else {
      Handle(request);
    }
  }
}

void Controller::Handle(const RequestFrame& request) {
  switch (request.code) {
    case request::kLogin: {
      // A refused login also ends one that was in force.
      loggedIn_ = !faults_.refusePassword && request.payload == AsciiBytes(accessCode_);
      QueueReply(request.code, {loggedIn_ ? answer::kLoginAccepted : answer::kLoginRefused, versionChar_});
      return;
    }
    case request::kLogout:
      loggedIn_ = false;
      QueueReply(request.code);
      return;
    case request::kNewPassword:
      accessCode_.assign(request.payload.begin(), request.payload.end());
      QueueReply(request.code);
      return;
    case request::kHistoryStart:
      // A repeated start begins the transfer again, as the first one would.
      QueueReply(request.code, HistorySizeBytes(history_.size()));
      // The size reply above goes out before the first entry, as NextAnswer empties the queue
      // before it turns to the transfer.
      transfer_ = HistoryTransfer{
          .nextEntry = 0, .entriesLeftAfterStop = std::nullopt, .endType = reply::kHistoryEnd};
      return;
    case request::kSetClock:
      if (request.payload.size() == kClockSize) {
        clock_ = request.payload;
      }
      return;
    case request::kHistoryStop:
      HandleHistoryStop();
      return;
    case request::kHistoryErase:
      // A transfer under way finds no entry left and closes with its end reply.
      history_.clear();
      QueueReply(request.code);
      return;
    case request::kStatus: {
      const Bytes& limits = parameters_.Value(kTemperatureLimitsCode);
      // Limits missing from the stored value fall back to the ends of the code range, −128 and
      // +127 degrees.
      const std::uint8_t lowCode = limits.empty() ? 0 : limits[0];
      const std::uint8_t highCode = limits.size() < 2 ? 255 : limits[1];
      // The script runs before the reply is built, so a change set for poll 3 shows in the third
      // reply. The step comes after it, so the first reply shows the starting values.
      ApplyStatusScript();
      QueueReply(request.code, status_.ReplyPayload(lowCode, highCode));
      status_.Step();
      return;
    }
    case request::kZeroCounters:
      status_.ZeroCounters();
      return;
    case request::kRestart:
      Restart();
      return;
    default:
      break;
  }
  if (parameters_.IsReadCode(request.code)) {
    QueueReply(request.code, parameters_.ReadReplyPayload(request.code));
  } else if (parameters_.IsWriteCode(request.code)) {
    // A write code is its read code plus one: 31 stores parameter 30.
    const auto readCode = static_cast<std::uint8_t>(request.code - 1);
    parameters_.SetValue(readCode, StoredValue(readCode, request.payload));
    QueueReply(request.code);
  }
  // Anything else, firmware blocks outside an update included, goes unanswered.
}

// Needs bootloader_ to be set. A block that is not taken gets no answer at all.
void Controller::HandleBootloader(const RequestFrame& request) {
  switch (request.code) {
    case request::kFirmwareBlock:
      if (bootloader_->TakeBlock(request.payload)) {
        queued_.push_back(Answer{.bootAck = true, .type = 0, .payload = {}});
      }
      return;
    case request::kFirmwareEnd:
      FinishFirmwareUpdate();
      return;
    default:
      if (firmwareLost_) {
        if (request.code == request::kRestart) {
          bootloader_.emplace();  // an update begins again from block 0
        }
        return;
      }
      // The restart was not the start of an update: the controller runs its firmware again.
      bootloader_.reset();
      // The request that ended the wait is itself carried out, so the host need not repeat it. A
      // second restart thus passes through Restart and gets a fresh bootloader.
      Handle(request);
      return;
  }
}

// With no transfer the stop is answered at once. Otherwise it sets how many entries may still go
// out and changes the type of the closing reply, which stays the stop reply even if the log runs
// out first.
void Controller::HandleHistoryStop() {
  if (!transfer_) {
    QueueReply(request::kHistoryStop);
  } else if (!transfer_->entriesLeftAfterStop) {
    transfer_->entriesLeftAfterStop = entriesAfterStop_;
    transfer_->endType = request::kHistoryStop;
  }
  // A stop while stopping already is answered by the stop reply still to come.
}

void Controller::Restart() {
  // Whatever the controller was about to send is cut off by the restart.
  queued_.clear();
  transfer_.reset();
  loggedIn_ = false;
  status_.Restart();
  // The bootloader now waits for blocks; the next request of another kind brings the firmware
  // back.
  bootloader_.emplace();
}

void Controller::ApplyStatusScript() {
  ++statusRequests_;
  // Several changes may fall due together. The index moves forward only, so the script must be in
  // ascending poll order: a change waits for those listed before it.
  while (nextStatusChange_ < statusScript_.size() &&
         statusScript_[nextStatusChange_].poll <= statusRequests_) {
    status_.Apply(statusScript_[nextStatusChange_++]);
  }
}

// Row 14 is read code 2 + 2 * 14 = 30. Flipping the lowest bit turns a final "4" (0x34) into "5"
// (0x35), so the length stays the same and a host notices only by reading the value back.
Bytes Controller::StoredValue(std::uint8_t readCode, const Bytes& written) const {
  // Read codes 4, 6, ... 42 are rows 1 to 20.
  if (faults_.misstoreParameter == 0 || readCode != 2 + 2 * faults_.misstoreParameter) {
    return written;
  }
  if (written.empty()) {
    return AsciiBytes("?");
  }
  Bytes stored = written;
  stored.back() ^= 0x01;
  return stored;
}

void Controller::FinishFirmwareUpdate() {
  // Copied out first, because the reset below destroys the bootloader that holds the bytes.
  firmwareImage_ = bootloader_->Received();
  ++firmwareUpdates_;
  bootloader_.reset();
  firmwareLost_ = false;
  loggedIn_ = false;
  status_.Restart();
}

void Controller::QueueReply(std::uint8_t type, const Bytes& payload) {
  queued_.push_back(Answer{.bootAck = false, .type = type, .payload = payload});
}

bool Controller::HasOutput() const {
  // A transfer counts even with no entries left, since its end reply is still owed.
  return !splitRest_.empty() || !queued_.empty() || transfer_.has_value();
}

Bytes Controller::TakeChunk() {
  if (!splitRest_.empty()) {
    const std::uint8_t byte = splitRest_.front();
    splitRest_.pop_front();
    return {byte};
  }
  const std::optional<Answer> answer = NextAnswer();
  if (!answer) {
    return {};
  }
  Bytes chunk = ShapeFrame(*answer);
  if (faults_.backToBack && !answer->bootAck) {
    // The follower is taken from the queue or transfer for good, and counts towards dropReply like
    // any other answer.
    const std::optional<Answer> follower = NextAnswer();
    const Bytes second = follower ? ShapeFrame(*follower) : chunk;
    chunk.insert(chunk.end(), second.begin(), second.end());
  }
  // Noise falls on the whole chunk before it is split, so splitting does not change the damage.
  chunk = sendNoise_.Carry(chunk);
  if (faults_.splitReplies && chunk.size() > 1) {
    splitRest_.assign(chunk.begin() + 1, chunk.end());
    chunk.resize(1);
  }
  return chunk;
}

// Loops so that a dropped answer gives way to the one behind it. Counting starts at 1, which is
// why a dropReply of 0 drops nothing. A dropped history entry still uses up its place in the
// transfer.
std::optional<Controller::Answer> Controller::NextAnswer() {
  while (true) {
    std::optional<Answer> answer;
    if (!queued_.empty()) {
      answer = std::move(queued_.front());
      queued_.pop_front();
    } else if (transfer_) {
      answer = NextHistoryAnswer();
    }
    if (!answer) {
      return std::nullopt;
    }
    ++answersTaken_;
    if (answersTaken_ != faults_.dropReply) {
      return answer;
    }
  }
}

std::optional<Controller::Answer> Controller::NextHistoryAnswer() {
  HistoryTransfer& transfer = *transfer_;
  // False while no stop was requested, as an empty optional does not equal zero.
  const bool stopReached = transfer.entriesLeftAfterStop == std::size_t{0};
  if (transfer.nextEntry < history_.size() && !stopReached) {
    const HistoryEntry& entry = history_[transfer.nextEntry++];
    if (transfer.entriesLeftAfterStop) {
      --*transfer.entriesLeftAfterStop;
    }
    return Answer{
        .bootAck = false, .type = reply::kHistoryEntry, .payload = Bytes(entry.begin(), entry.end())};
  }
  // Saved before the reset, because transfer refers into the object being destroyed.
  const std::uint8_t endType = transfer.endType;
  transfer_.reset();
  return Answer{.bootAck = false, .type = endType, .payload = {}};
}

Bytes Controller::ShapeFrame(const Answer& answer) const {
  // The lone acknowledgement byte has no checksum and gets no leading garbage.
  if (answer.bootAck) {
    return {answer::kBootAck};
  }
  Bytes frame = BuildReplyFrame(answer.type, answer.payload);
  if (faults_.badChecksum) {
    // The checksum is the frame's last byte; 0xFF wraps to 0x00.
    ++frame.back();
  }
  if (faults_.leadingGarbage) {
    frame.insert(frame.begin(), kGarbage.begin(), kGarbage.end());
  }
  return frame;
}

}  // namespace kr4::sim
