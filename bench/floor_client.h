#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/bytes.h"
#include "config/parameter_table.h"
#include "link/reply_assembler.h"

namespace kr4::bench {

// The floor client gave up: the port failed or the controller did not answer as it should.
class FloorFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The least a client can do for the window's login, configuration read and configuration
// write: the same frames, one request at a time, each written whole and its reply awaited with
// poll() on the port alone. No event loop, no timers, no resends, no window; the replies are
// cut out by the program's own ReplyAssembler. What the window spends beyond this is the cost
// of being a window.
class FloorClient {
 public:
  // Opens the port as a raw 4800 baud 8N1 line. Throws FloorFailure.
  explicit FloorClient(const std::string& portPath);
  ~FloorClient();
  FloorClient(const FloorClient&) = delete;
  FloorClient& operator=(const FloorClient&) = delete;

  // Each throws FloorFailure when the controller does not answer as the window expects.
  void Login(const Bytes& accessCode);
  void Logout();
  // Reads the parameters of the program's table, in code order, and keeps their values for
  // the write.
  void ReadConfiguration();
  // Writes them as last read, in code order as the window does, each followed by the pause
  // the controller needs.
  void WriteConfiguration();

 private:
  // Writes the request and returns the payload of the first reply of its type.
  Bytes Exchange(std::uint8_t code, const Bytes& payload);
  void WriteWhole(const Bytes& frame);
  Bytes AwaitReply(std::uint8_t type);

  int fd_ = -1;
  ReplyAssembler assembler_;
  std::uint8_t awaited_ = 0;
  std::optional<Bytes> reply_;
  // What the next write sends, from the last read, by parameter.
  std::array<std::optional<Bytes>, kParameterCount> parameters_;
};

}  // namespace kr4::bench
