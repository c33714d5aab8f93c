#pragma once

#include <vector>

#include "link/port_list.h"

namespace kr4 {

// Linux and other systems without the registry: the serial devices Qt finds, then the
// ports that running simulators have registered.
class SystemPortSource : public PortListSource {
 public:
  bool OpenKey() override;
  Fetch FetchValue(unsigned index, std::size_t nameRoom, std::size_t dataRoom, Value& value) override;
  void CloseKey() override;

 private:
  std::vector<Value> snapshot_;
};

}  // namespace kr4
