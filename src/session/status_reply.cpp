/*
 * Decodes a status reply's payload into a StatusReply and picks the colour for its temperature
 * state. The size is checked once at the start, which covers the fixed offsets 0 to 11 read after
 * it.
 */
#include "session/status_reply.h"

namespace kr4 {

namespace {

// Words in a status reply are little-endian.
std::uint16_t WordAt(const Bytes& payload, std::size_t index) {
  // The low byte comes first: 0x34, 0x12 gives 0x1234. The caller must make sure index + 1 is
  // inside the payload.
  return static_cast<std::uint16_t>(payload[index] | (payload[index + 1] << 8));
}

}  // namespace

std::optional<StatusReply> DecodeStatusReply(const Bytes& payload) {
  if (payload.size() < kStatusReplySize) {
    return std::nullopt;
  }
  StatusReply status;
  // The mask leaves 0 to 3, and each of these is a named state.
  status.temperatureState = static_cast<TemperatureState>(payload[0] & 0x03);
  status.eventsWaiting = payload[1] & 0x7F;
  status.modemStage = payload[2];
  status.signal = payload[3];
  status.smsUsed = payload[4];
  status.callsUsed = payload[5];
  status.temperatureWord = WordAt(payload, 6);
  status.supplyWord = WordAt(payload, 8);
  status.batteryWord = WordAt(payload, 10);
  return status;
}

std::optional<Rgb> TemperatureStateColour(TemperatureState state) {
  switch (state) {
    case TemperatureState::kLow:
      return colour::kBlue;
    case TemperatureState::kHigh:
      return colour::kRed;
    case TemperatureState::kNormal:
      return colour::kLime;
    case TemperatureState::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace kr4
