#pragma once

#include <cstdint>

namespace kr4::sim {

// Misbehaviours the simulated controller can be switched to, for testing the tool against them.
struct Faults {
  // Takes no notice of anything it receives, like a controller that is switched off.
  bool silent = false;
  // The Nth answer (1-based, counting reply frames and bootloader acknowledgements in the
  // order they go out) is never sent; 0 drops nothing.
  unsigned dropReply = 0;
  // Every reply frame carries a checksum one too high.
  bool badChecksum = false;
  // Every reply frame is preceded, in the same write, by a few bytes that hold no start byte.
  bool leadingGarbage = false;
  // The configuration parameter of this row (1 to 20, as the configurator lists them: 1 the SIM
  // PIN, 20 the call limit) is stored otherwise than written, the lowest bit of its last byte
  // flipped (an empty text stored as "?"), and the write acknowledged as usual; 0 stores
  // every parameter as written.
  unsigned misstoreParameter = 0;
  // The login is answered with "N" whatever code is given.
  bool refusePassword = false;
  // Every answer is handed out one byte per chunk.
  bool splitReplies = false;
  // Every reply frame shares its chunk with the reply frame that follows it; when none is
  // waiting, with a second copy of itself.
  bool backToBack = false;
  // The program sends at 4800 baud wire speed; the controller itself only reports this.
  bool pace = false;
  // Line noise on everything the controller writes, reply frames and "!" alike: the share of
  // bytes damaged by a flipped bit, a loss or an inserted byte (see LineNoise); 0 is a clean line.
  double sendNoise = 0;
  // The same noise on the bytes the controller receives, before it looks for requests in them.
  double receiveNoise = 0;
  // The same seed and the same bytes give the same damage.
  std::uint32_t noiseSeed = 1;
};

}  // namespace kr4::sim
