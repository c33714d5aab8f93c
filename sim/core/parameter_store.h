#pragma once

#include <cstdint>
#include <map>

#include "common/bytes.h"

namespace kr4::sim {

// The controller's 20 configuration parameters, keyed by their read code (even, 4 to 42);
// the write code is the read code + 1. Texts are kept without terminator.
class ParameterStore {
 public:
  // Starts with the values of a controller fresh from the factory.
  ParameterStore();

  static bool IsReadCode(std::uint8_t code);
  static bool IsWriteCode(std::uint8_t code);
  static bool IsTextParameter(std::uint8_t readCode);

  // The value as stored. Throws std::out_of_range for a code that is not a read code.
  const Bytes& Value(std::uint8_t readCode) const;
  // Stores the value, cut to what one reply can carry back (a text leaves room for its zero
  // byte). Throws std::out_of_range for a code that is not a read code.
  void SetValue(std::uint8_t readCode, const Bytes& value);
  // The payload of the reply to a read: a text is followed by one zero byte.
  Bytes ReadReplyPayload(std::uint8_t readCode) const;

 private:
  std::map<std::uint8_t, Bytes> values_;
};

}  // namespace kr4::sim
