#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/clock_time.h"
#include "session/status_reply.h"

namespace kr4 {

// The live status in words, with the values as the window shows them (UTF-8).

// "w normie", "alarm: wysoka", ...: the temperature state.
std::string TemperatureStateText(TemperatureState state);
// The signal level as the controller reports it, "brak odczytu" for 99.
std::string SignalText(std::uint8_t signal);
// The modem stage's text, "etap 18" where the window's panel stays empty.
std::string ModemText(std::uint8_t stage);
// One reply on one line: "Zasilanie 230V +4,9V; akumulator +4,1V; temperatura +24,9 °C w normie;
// Zd: 0; modem Połączony z siecią GSM; sygnał GSM 15; SMS 0; połączenia 0".
std::string StatusReplyText(const StatusReply& status);
// What a record past its bound says of the replies it no longer keeps.
std::string DroppedRepliesText(std::uint64_t dropped, std::size_t kept);

// "07:08:09", and "2024-03-05T07:08:09" as files and scripts take it.
std::string TimeOfDayText(const ClockTime& time);
std::string IsoTimeText(const ClockTime& time);

}  // namespace kr4
