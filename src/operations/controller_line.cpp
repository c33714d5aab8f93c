/*
 * Joins the port and the link: the link writes frames through this class and reports replies,
 * silences and idle moments back to it. Each reply goes to the handler registered for its type,
 * while other events go to the watcher, if one is set. Frames pass to the traffic keeper in both
 * directions. An unanswered request and a lost port both end the session, and the first failure
 * text stays until it is forgotten. Steps under way form a stack, so an interruption is described
 * by the innermost one.
 */
#include "operations/controller_line.h"

#include "operations/outcome_texts.h"

namespace kr4 {

// The link receives this object as host and listener before the members declared after link_ are
// constructed, so its constructor must not call back.
ControllerLine::ControllerLine(LinkHost& port, std::function<TimeOfDay()> timeOfDay)
    : port_(port), timeOfDay_(std::move(timeOfDay)), link_(*this, *this) {}

void ControllerLine::Tick() {
  // Counted first, so whatever the link calls during its tick already reads the new LinkTime.
  ++ticks_;
  link_.Tick();
  if (tickWatch_) {
    tickWatch_();
  }
}

void ControllerLine::PortLost(const std::string& text) {
  // Noted before the interrupt, so a no-reply failure reported afterwards cannot replace the
  // port's own text.
  NoteFailure(text);
  EndSession();
  if (watcher_ != nullptr) {
    watcher_->PortLost(text);  // while the step it cuts short still stands
  }
  link_.Interrupt();
}

void ControllerLine::BeginSession(Bytes accessCode, std::string firmwareVersion) {
  session_ = Session{true, std::move(accessCode), std::move(firmwareVersion)};
}

void ControllerLine::NoteFailure(const std::string& text) {
  if (!failure_) {
    failure_ = text;
  }
}

ControllerLine::ReplyHandler ControllerLine::SwapReplyHandler(ReplyType type, ReplyHandler handler) {
  ReplyHandler replaced;
  if (const auto found = handlers_.find(type); found != handlers_.end()) {
    replaced = std::move(found->second);
    // Erased rather than left empty: ReplyArrived calls whatever it finds, and calling an empty
    // std::function throws.
    handlers_.erase(found);
  }
  if (handler) {
    handlers_[type] = std::move(handler);
  }
  return replaced;
}

void ControllerLine::MarkReplyIgnored() {
  if (traffic_ != nullptr) {
    traffic_->MarkNewestIgnored();
  }
}

void ControllerLine::Keep(TrafficDirection direction, const Bytes& frame) {
  if (traffic_ != nullptr) {
    traffic_->Keep(MakeTrafficRecord(timeOfDay_(), direction, frame));
  }
}

void ControllerLine::WritePort(const Bytes& frame) {
  port_.WritePort(frame);
  Keep(TrafficDirection::kSent, frame);  // only a frame the port took
}

void ControllerLine::ReplyArrived(std::uint8_t type, const Bytes& payload) {
  // Kept before the handler runs, because MarkReplyIgnored marks the newest record.
  Keep(TrafficDirection::kReceived, ReceivedFrame(type, payload));
  if (const auto handler = handlers_.find(ReplyTypeOf(type)); handler != handlers_.end()) {
    handler->second(type, payload);
  } else if (ReplyTypeOf(type) == ReplyType::kHistoryEntry) {
    MarkReplyIgnored();  // nobody asked for the log
  }
}

void ControllerLine::NoReply(std::uint8_t awaited) {
  // The session ends even while an unanswered request does not count as a failure; the flag
  // governs only the note.
  EndSession();
  if (unansweredIsFailure_) {
    NoteFailure(kNoReplyText);
  }
  if (watcher_ != nullptr) {
    watcher_->Unanswered(awaited);
  }
}

void ControllerLine::StatusPollDue() {
  if (watcher_ != nullptr) {
    watcher_->StatusPollDue();
  }
}

void ControllerLine::ExchangeEnded() {
  if (watcher_ != nullptr) {
    watcher_->ExchangeEnded();
  }
}

void ControllerLine::RequestsNotSent(const std::vector<std::uint8_t>& codes) {
  if (watcher_ != nullptr) {
    watcher_->RequestsNotSent(codes);
  }
}

std::string ControllerLine::CutShortText() const {
  // The innermost step knows best how far it got.
  return steps_.empty() ? cutShortNote_ : steps_.back()();
}

std::string ControllerLine::TakeCutShortText() {
  std::string text = CutShortText();
  cutShortNote_.clear();
  return text;
}

ControllerLine::StepUnderWay::StepUnderWay(ControllerLine& line, std::function<std::string()> describe)
    : line_(line) {
  // A note left untaken belongs to work that has ended: the face that owns the line told its
  // failure while the step was still under way.
  if (line_.steps_.empty()) {
    line_.cutShortNote_.clear();
  }
  line_.steps_.push_back(std::move(describe));
}

ControllerLine::StepUnderWay::~StepUnderWay() {
  // Nested steps are destroyed innermost first, so the deepest unfinished one writes the note and
  // the outer ones leave it alone. The description is called here, so what it captures must
  // outlive this object.
  if (!finished_ && line_.cutShortNote_.empty()) {
    line_.cutShortNote_ = line_.steps_.back()();
  }
  line_.steps_.pop_back();
}

}  // namespace kr4
