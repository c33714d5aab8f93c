#pragma once

#include <cstdint>

// Every number of the controller's serial protocol: what the program, the traffic log and the
// simulated controller send and expect, named once here.
namespace kr4 {

// The type byte of a request frame. A reply carries its request's code, but for the history's
// entries and end (reply below) and the parameters' writes, acknowledged by the write code.
namespace request {
inline constexpr std::uint8_t kLogin = 1;
inline constexpr std::uint8_t kLogout = 2;
inline constexpr std::uint8_t kNewPassword = 3;
inline constexpr std::uint8_t kHistoryStart = 73;  // answered by the log's header
inline constexpr std::uint8_t kSetClock = 74;
inline constexpr std::uint8_t kHistoryStop = 75;  // also the reply when the controller stops
inline constexpr std::uint8_t kHistoryErase = 76;
inline constexpr std::uint8_t kStatus = 80;
inline constexpr std::uint8_t kZeroCounters = 81;
inline constexpr std::uint8_t kRestart = 100;
inline constexpr std::uint8_t kFirmwareBlock = 101;
inline constexpr std::uint8_t kFirmwareEnd = 102;
}  // namespace request

// The reply types no request shares its code with.
namespace reply {
inline constexpr std::uint8_t kHistoryEnd = 70;
inline constexpr std::uint8_t kHistoryEntry = 71;
}  // namespace reply

// The configuration parameters' codes: the parameter of row 1, 2, ... is read with an even code
// from the first up, which its reply carries, and written with the odd code after it. The
// codes below the history's are theirs; how many rows there are is the parameter table's.
namespace parameter_code {
inline constexpr std::uint8_t kFirstRead = 4;
inline constexpr std::uint8_t kEnd = reply::kHistoryEnd;  // the first code past them
inline constexpr bool IsRead(std::uint8_t code) { return code >= kFirstRead && code < kEnd && code % 2 == 0; }
inline constexpr std::uint8_t ReadCodeOfRow(int row) { return static_cast<std::uint8_t>(kFirstRead + 2 * (row - 1)); }
inline constexpr std::uint8_t WriteCodeOfRow(int row) { return static_cast<std::uint8_t>(ReadCodeOfRow(row) + 1); }
}  // namespace parameter_code

// The one-byte payloads of the requests that carry no data of their own.
namespace payload {
inline constexpr std::uint8_t kLogout = 'W';
inline constexpr std::uint8_t kStatus = 'G';
inline constexpr std::uint8_t kReadParameter = 'G';
inline constexpr std::uint8_t kZeroCounters = 'G';
inline constexpr std::uint8_t kRestart = 'B';
inline constexpr std::uint8_t kHistoryStart = 'h';
inline constexpr std::uint8_t kHistoryStop = 'x';
inline constexpr std::uint8_t kHistoryErase = 'x';
inline constexpr std::uint8_t kFirmwareEnd = 'K';
}  // namespace payload

// The controller's one-byte answers.
namespace answer {
// The first byte of the login reply.
inline constexpr std::uint8_t kLoginAccepted = 'T';
inline constexpr std::uint8_t kLoginRefused = 'N';
// The bootloader's acknowledgement of a firmware block: this byte alone, outside any frame.
inline constexpr std::uint8_t kBootAck = '!';
}  // namespace answer

}  // namespace kr4
