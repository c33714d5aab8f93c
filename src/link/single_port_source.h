#pragma once

#include <string>
#include <utility>

#include "link/port_list.h"

namespace kr4 {

// A port list of exactly one port: for driving the window against one known simulator.
class SinglePortSource : public PortListSource {
 public:
  SinglePortSource(std::string deviceName, std::string portName)
      : port_{std::move(deviceName), std::move(portName)} {}

  bool OpenKey() override { return true; }
  Fetch FetchValue(unsigned index, std::size_t, std::size_t, Value& value) override {
    if (index > 0) {
      return Fetch::kNoMoreItems;
    }
    value = port_;
    return Fetch::kOk;
  }
  void CloseKey() override {}

 private:
  Value port_;
};

}  // namespace kr4
