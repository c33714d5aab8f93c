/*
 * Runs the controller against a clock: received bytes wait in a queue until due, reach the
 * controller, and its answers are drained towards the write callback. Step delivers first, so that
 * answers to bytes just delivered can leave in the same call. Paced answers pass through
 * onTheLine_, an adapter groups bytes if one is set, and what the callback did not take stays in
 * unwritten_, which holds back further answers. NextDeadline mirrors these waits, so a new timed
 * wait in Step needs its counterpart there.
 */
#include "core/paced_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <utility>

namespace kr4::sim {

namespace {

// 4800 baud, 8N1: ten bit times per byte.
constexpr std::chrono::nanoseconds kByteTime{10'000'000'000LL / 4800};
// A request begun and not finished after this much silence will not be finished.
constexpr std::chrono::milliseconds kQuietLine{100};

void LogBytes(const char* direction, const Bytes& bytes) {
  std::string line = direction;
  std::array<char, 4> hex{};
  for (const std::uint8_t byte : bytes) {
    std::snprintf(hex.data(), hex.size(), " %02X", byte);
    line += hex.data();
  }
  std::cerr << line << '\n';
}

}  // namespace

PacedLine::PacedLine(Controller& controller, LineSettings settings, Writer write, Clock::time_point start)
    : controller_(controller),
      settings_(std::move(settings)),
      write_(std::move(write)),
      nextStatusStep_(start + settings_.statusInterval) {
  if (settings_.adapter) {
    adapter_.emplace(*settings_.adapter);
  }
}

void PacedLine::Received(Bytes bytes, Clock::time_point now) {
  if (bytes.empty()) {
    return;
  }
  Clock::time_point due = now;
  if (settings_.pace) {
    // Bytes queue behind those still crossing: 3 bytes read on an idle line are due about 6.25 ms
    // later, and 3 more read at the same moment after about 12.5 ms.
    receiveLineFreeAt_ = std::max(receiveLineFreeAt_, now) + kByteTime * static_cast<long long>(bytes.size());
    due = receiveLineFreeAt_;
  }
  arrivals_.push_back(Arrival{std::move(bytes), due});
}

void PacedLine::Step(Clock::time_point now) {
  DeliverDueBytes(now);
  // Checked after delivery, so bytes due by now renew or clear the deadline before it can cut off
  // their request.
  if (quietDeadline_ && now >= *quietDeadline_) {
    controller_.LineQuiet();
    quietDeadline_.reset();
  }
  if (settings_.statusInterval.count() > 0 && now >= nextStatusStep_) {
    controller_.AdvanceStatus();
    // Counted from now, so intervals missed by a late call are not made up.
    nextStatusStep_ = now + settings_.statusInterval;
  }
  WriteAnswers(now);
}

void PacedLine::DeliverDueBytes(Clock::time_point now) {
  bool delivered = false;
  while (!arrivals_.empty() && arrivals_.front().due <= now) {
    if (settings_.verbose) {
      LogBytes("<-", arrivals_.front().bytes);
    }
    controller_.Receive(arrivals_.front().bytes);
    lastArrival_ = arrivals_.front().due;
    arrivals_.pop_front();
    delivered = true;
  }
  if (delivered) {
    quietDeadline_ = controller_.HasPartialRequest() ? std::optional(now + kQuietLine) : std::nullopt;
    SaveNewFirmwareImage();
  }
}

void PacedLine::WriteAnswers(Clock::time_point now) {
  ReleaseArrivedBytes(now);
  WriteUnwritten();
  WriteDueGroups(now);
  while (unwritten_.empty() && onTheLine_.empty() && controller_.HasOutput()) {
    if (settings_.pace && now < sendLineFreeAt_) {
      return;
    }
    Bytes chunk = controller_.TakeChunk();
    // An empty chunk puts nothing on the line, so the loop can ask for the next answer at once.
    if (chunk.empty()) {
      continue;
    }
    if (settings_.verbose) {
      LogBytes("->", chunk);
    }
    if (settings_.pace) {
      onTheLine_ = std::move(chunk);
      // The controller answers as soon as the request is in, however late this loop woke
      // up to see it; later chunks follow back to back.
      nextByteArrives_ = std::max(std::min(now, lastArrival_), sendLineFreeAt_) + kByteTime;
      ReleaseArrivedBytes(now);
    } else if (adapter_) {
      adapter_->Add(chunk, now);
      if (!adapter_->NewestGroupClosedBy(now) && controller_.HasOutput()) {
        continue;  // the next answer is ready too and still fits into this group
      }
    } else {
      unwritten_ = std::move(chunk);
    }
    WriteUnwritten();
    WriteDueGroups(now);
  }
}

void PacedLine::ReleaseArrivedBytes(Clock::time_point now) {
  std::size_t arrived = 0;
  // A late call releases all the bytes that have crossed by now, each with its own arrival time,
  // so the adapter sees the spacing of the line and not that of the calls. Unpaced, onTheLine_ is
  // empty and nothing moves.
  while (arrived < onTheLine_.size() && nextByteArrives_ <= now) {
    if (adapter_) {
      adapter_->Add(onTheLine_[arrived], nextByteArrives_);
    }
    sendLineFreeAt_ = nextByteArrives_;
    nextByteArrives_ += kByteTime;
    ++arrived;
  }
  const auto end = onTheLine_.begin() + static_cast<std::ptrdiff_t>(arrived);
  if (!adapter_) {
    unwritten_.insert(unwritten_.end(), onTheLine_.begin(), end);
  }
  onTheLine_.erase(onTheLine_.begin(), end);
}

void PacedLine::WriteDueGroups(Clock::time_point now) {
  // The empty test matters because the assignment below replaces whatever unwritten_ holds.
  while (adapter_ && unwritten_.empty()) {
    std::optional<Bytes> group = adapter_->TakeDueGroup(now);
    if (!group) {
      return;
    }
    unwritten_ = std::move(*group);
    WriteUnwritten();
  }
}

void PacedLine::WriteUnwritten() {
  if (unwritten_.empty()) {
    return;
  }
  // The callback may take only part; the rest stays in front for a later call. The cap keeps the
  // erase in range should it report more than it was given.
  const std::size_t taken = std::min(write_(unwritten_), unwritten_.size());
  unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<std::ptrdiff_t>(taken));
}

void PacedLine::SaveNewFirmwareImage() {
  // Several updates finished within one delivery are saved once, as the last image.
  if (controller_.FirmwareUpdates() == firmwareUpdatesSaved_) {
    return;
  }
  firmwareUpdatesSaved_ = controller_.FirmwareUpdates();
  if (settings_.imageOut.empty()) {
    return;
  }
  const Bytes& image = controller_.FirmwareImage();
  std::ofstream out(settings_.imageOut, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // Closing first flushes the buffer, so a write error that shows only then is caught by the test
  // below.
  out.close();
  if (!out) {
    std::cerr << "kr4-sim: cannot write the firmware image to " << settings_.imageOut << '\n';
  }
}

std::optional<PacedLine::Clock::time_point> PacedLine::NextDeadline() const {
  std::optional<Clock::time_point> earliest;
  const auto consider = [&earliest](Clock::time_point candidate) {
    if (!earliest || candidate < *earliest) {
      earliest = candidate;
    }
  };
  if (!arrivals_.empty()) {
    consider(arrivals_.front().due);
  }
  if (quietDeadline_) {
    consider(*quietDeadline_);
  }
  if (settings_.statusInterval.count() > 0) {
    consider(nextStatusStep_);
  }
  // A group the line has no room for yet waits for the line, not for a time.
  if (adapter_ && unwritten_.empty()) {
    if (const std::optional<Clock::time_point> due = adapter_->NextDue()) {
      consider(*due);
    }
  }
  if (!onTheLine_.empty()) {
    consider(nextByteArrives_);
  } else if (settings_.pace && unwritten_.empty() && controller_.HasOutput()) {
    consider(sendLineFreeAt_);
  }
  return earliest;
}

}  // namespace kr4::sim
