// Feeds the reply assembler, alone and inside the request/wait engine, an arbitrary byte stream
// cut into arbitrary receive events, and compares what it hands on with a plain parser that
// reads the same stream in one piece: how the bytes are cut must never change the frames.
//
// Input: byte 0 holds in bits 0-2 the number of chunk lengths that follow and in bit 3 whether
// a receive event arrives while each frame is being handed on (as under a message box); byte 1
// is the reply type the engine waits for (0 stands for the status reply), byte 2 the wait in
// ticks (modulo 16, plus one); then the chunk lengths, each byte plus one, used in turn; the
// rest is the stream.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz_check.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/reply_assembler.h"

namespace {

using kr4::Bytes;

// A false start can hold back at most a start byte, a type, a length and 100 payload bytes.
constexpr std::size_t kLongestIncompleteFrame = 3 + kr4::kMaxReplyPayload;

struct FuzzInput {
  bool deliverWhileHandingOn = false;
  std::uint8_t awaitedType = 0;
  std::uint16_t waitTicks = 0;
  std::vector<std::size_t> chunkLengths;
  Bytes stream;
};

std::optional<FuzzInput> ReadInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kFixedHeader = 3;
  if (size < kFixedHeader) {
    return std::nullopt;
  }
  const std::size_t lengthCount = data[0] & 0x07;
  if (size < kFixedHeader + lengthCount) {
    return std::nullopt;
  }
  FuzzInput input;
  input.deliverWhileHandingOn = (data[0] & 0x08) != 0;
  input.awaitedType = data[1] != 0 ? data[1] : kr4::request::kStatus;
  input.waitTicks = static_cast<std::uint16_t>(data[2] % 16 + 1);
  for (std::size_t i = 0; i < lengthCount; ++i) {
    input.chunkLengths.push_back(std::size_t{data[kFixedHeader + i]} + 1);
  }
  input.stream.assign(data + kFixedHeader + lengthCount, data + size);
  return input;
}

std::vector<Bytes> CutIntoChunks(const Bytes& stream, const std::vector<std::size_t>& lengths) {
  std::vector<Bytes> chunks;
  std::size_t at = 0;
  for (std::size_t turn = 0; at < stream.size(); ++turn) {
    const std::size_t length =
        lengths.empty() ? stream.size() : std::min(lengths[turn % lengths.size()], stream.size() - at);
    const auto first = stream.begin() + static_cast<std::ptrdiff_t>(at);
    chunks.emplace_back(first, first + static_cast<std::ptrdiff_t>(length));
    at += length;
  }
  return chunks;
}

struct Frame {
  std::uint8_t type = 0;
  Bytes payload;
  friend bool operator==(const Frame&, const Frame&) = default;
};

struct Parsed {
  std::vector<Frame> frames;
  Bytes rest;  // the start of a frame whose remaining bytes have not arrived
};

// Reads the whole stream at once: at each start byte there is a complete valid frame, a false
// start that costs that one byte, or the end of what has arrived.
Parsed ReferenceParse(const Bytes& stream) {
  Parsed parsed;
  std::size_t at = 0;
  while (true) {
    while (at < stream.size() && stream[at] != kr4::kReplyStart) {
      ++at;
    }
    const std::size_t left = stream.size() - at;
    if (left < 3) {
      break;
    }
    const std::size_t length = stream[at + 2];
    if (length > kr4::kMaxReplyPayload) {
      ++at;
      continue;
    }
    if (left < length + 4) {
      break;
    }
    std::uint8_t sum = 0;
    for (std::size_t i = at; i < at + 3 + length; ++i) {
      sum = static_cast<std::uint8_t>(sum + stream[i]);
    }
    if (sum != stream[at + 3 + length]) {
      ++at;
      continue;
    }
    const auto payload = stream.begin() + static_cast<std::ptrdiff_t>(at + 3);
    parsed.frames.push_back(
        Frame{stream[at + 1], Bytes(payload, payload + static_cast<std::ptrdiff_t>(length))});
    at += length + 4;
  }
  parsed.rest.assign(stream.begin() + static_cast<std::ptrdiff_t>(at), stream.end());
  return parsed;
}

void CheckAssembler(const Bytes& stream, const std::vector<Bytes>& chunks, const Parsed& expected) {
  std::vector<Frame> handedOn;
  kr4::ReplyAssembler assembler([&](std::uint8_t type, const Bytes& payload) {
    FUZZ_CHECK(payload.size() <= kr4::kMaxReplyPayload);
    // The frame, rebuilt with its checksum, must be bytes that really arrived.
    const Bytes frame = kr4::BuildReplyFrame(type, payload);
    FUZZ_CHECK(std::search(stream.begin(), stream.end(), frame.begin(), frame.end()) != stream.end());
    // Handed on in order and exactly once: the next frame the whole stream holds.
    FUZZ_CHECK(handedOn.size() < expected.frames.size());
    FUZZ_CHECK((Frame{type, payload} == expected.frames[handedOn.size()]));
    handedOn.push_back(Frame{type, payload});
  });
  for (const Bytes& chunk : chunks) {
    assembler.Receive(chunk);
    FUZZ_CHECK(assembler.RxBuffer().size() <= kLongestIncompleteFrame);
    FUZZ_CHECK(assembler.BootAck() == (chunk.size() == 1 ? chunk.front() : '.'));
    FUZZ_CHECK(!assembler.HandingOn());
  }
  FUZZ_CHECK(handedOn == expected.frames);
  FUZZ_CHECK(assembler.RxBuffer() == expected.rest);
}

// Delivers the chunks as receive events: one with each wait for events, and, when asked, one
// more while a reply is being handled. Time moves on by one tick with each wait.
class ScriptedHost : public kr4::LinkHost, public kr4::LinkListener {
 public:
  ScriptedHost(const std::vector<Bytes>& chunks, bool deliverWhileHandingOn)
      : link_(*this, *this), chunks_(chunks), deliverWhileHandingOn_(deliverWhileHandingOn) {}

  kr4::Link& link() { return link_; }
  int Writes() const { return writes_; }
  int NoReplies() const { return noReplies_; }
  const std::vector<Frame>& HandedOn() const { return handedOn_; }

  void DeliverRemainingChunks() {
    while (next_ < chunks_.size()) {
      DeliverNextChunk();
    }
  }

  void WritePort(const Bytes&) override { ++writes_; }
  void WaitForEvents() override {
    DeliverNextChunk();
    link_.Tick();
  }
  void ProcessEventsOnce() override { DeliverNextChunk(); }
  void Sleep(std::chrono::milliseconds) override {}
  void NoReply(std::uint8_t) override { ++noReplies_; }
  void StatusPollDue() override {}
  void ReplyArrived(std::uint8_t type, const Bytes& payload) override {
    handedOn_.push_back(Frame{type, payload});
    if (deliverWhileHandingOn_) {
      DeliverNextChunk();
    }
  }

 private:
  void DeliverNextChunk() {
    if (next_ < chunks_.size()) {
      link_.Receive(chunks_[next_++]);
    }
  }

  kr4::Link link_;
  const std::vector<Bytes>& chunks_;
  bool deliverWhileHandingOn_;
  std::size_t next_ = 0;
  int writes_ = 0;
  int noReplies_ = 0;
  std::vector<Frame> handedOn_;
};

void CheckLink(const FuzzInput& input, const std::vector<Bytes>& chunks, const Parsed& expected) {
  ScriptedHost host(chunks, input.deliverWhileHandingOn);
  kr4::Link& link = host.link();
  const std::optional<kr4::Bytes> reply =
      link.SendAndWait(input.awaitedType, {}, input.waitTicks * kr4::kTick);
  const bool replied = reply.has_value();
  FUZZ_CHECK(!link.LinkBusy());
  FUZZ_CHECK(link.CanStartWaitedRequest());
  FUZZ_CHECK(host.Writes() >= 1 && host.Writes() <= 1 + kr4::kResends);
  if (replied) {
    // The awaited reply came, possibly with others behind it in the same receive event.
    FUZZ_CHECK(std::any_of(host.HandedOn().begin(), host.HandedOn().end(),
                           [&](const Frame& frame) { return frame.type == input.awaitedType; }));
    // The caller gets the first reply of the awaited type, whatever came with it.
    const auto first = std::find_if(host.HandedOn().begin(), host.HandedOn().end(),
                                    [&](const Frame& frame) { return frame.type == input.awaitedType; });
    FUZZ_CHECK(first->payload == *reply);
    FUZZ_CHECK(host.NoReplies() == 0);
  } else {
    FUZZ_CHECK(host.Writes() == 1 + kr4::kResends);
    FUZZ_CHECK(host.NoReplies() == 1);
  }
  host.DeliverRemainingChunks();
  FUZZ_CHECK(host.HandedOn() == expected.frames);
  FUZZ_CHECK(link.RxBuffer() == expected.rest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<FuzzInput> input = ReadInput(data, size);
  if (!input) {
    return 0;
  }
  const std::vector<Bytes> chunks = CutIntoChunks(input->stream, input->chunkLengths);
  const Parsed expected = ReferenceParse(input->stream);
  CheckAssembler(input->stream, chunks, expected);
  CheckLink(*input, chunks, expected);
  return 0;
}
