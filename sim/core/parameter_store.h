#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "common/bytes.h"

namespace kr4::sim {

// How many configuration parameters the controller has: as many as the store's own list.
std::size_t ParameterCount();

// The controller's configuration parameters, keyed by their read code (even, from 4); the
// write code is the read code + 1. Texts are kept without terminator. The store keeps its own
// list of them, apart from the configurator's table, so that each checks the other.
class ParameterStore {
 public:
  // Starts with the values of a controller fresh from the factory.
  ParameterStore();

  bool IsReadCode(std::uint8_t code) const;
  bool IsWriteCode(std::uint8_t code) const;
  bool IsTextParameter(std::uint8_t readCode) const;

  // The value as stored. Throws std::out_of_range for a code that is not a read code.
  const Bytes& Value(std::uint8_t readCode) const;
  // Stores the value, cut to what one reply can carry back (a text leaves room for its zero
  // byte). Throws std::out_of_range for a code that is not a read code.
  void SetValue(std::uint8_t readCode, const Bytes& value);
  // The payload of the reply to a read: a text is followed by one zero byte.
  Bytes ReadReplyPayload(std::uint8_t readCode) const;

  struct Stored {
    bool text;  // its reply ends it with a zero byte
    Bytes value;
  };

 private:
  const Stored& At(std::uint8_t readCode) const;

  std::map<std::uint8_t, Stored> parameters_;
};

}  // namespace kr4::sim
