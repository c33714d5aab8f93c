/*
 * Checks how the serial port list is built from a key's values. A fake source stands in for the
 * registry: it is opened, asked for values by rising index until one is refused, then closed. The
 * results go to the lists of port and device names and to the combo box entries.
 */
#include <gtest/gtest.h>

#include <optional>

#include "link/port_list.h"

namespace kr4 {
namespace {

class FakePortSource : public PortListSource {
 public:
  std::optional<std::vector<Value>> key;  // nullopt: the key does not exist
  int opens = 0;
  int closes = 0;

  bool OpenKey() override {
    ++opens;
    return key.has_value();
  }
  // Reads the key without checking that it exists, so it may only be called after OpenKey has
  // returned true.
  Fetch FetchValue(unsigned index, std::size_t nameRoom, std::size_t dataRoom, Value& value) override {
    if (index >= key->size()) {
      return Fetch::kNoMoreItems;
    }
    const Value& stored = (*key)[index];
    // A name must leave at least one byte of its room free, while data may fill its room exactly.
    if (stored.deviceName.size() >= nameRoom || stored.data.size() > dataRoom) {
      return Fetch::kFailed;
    }
    value = stored;
    return Fetch::kOk;
  }
  void CloseKey() override { ++closes; }
};

TEST(EnumerateSerialPorts, MissingKeyChangesNothing) {
  FakePortSource source;
  PortLists lists{{"COM7"}, {"\\Device\\Serial7"}, ""};
  std::vector<std::string> combo{"COM7"};
  EnumerateSerialPorts(source, lists, combo);
  EXPECT_EQ(combo, std::vector<std::string>{"COM7"});
  EXPECT_EQ(lists.portNames, std::vector<std::string>{"COM7"});
  // A key that did not open must not be closed either.
  EXPECT_EQ(source.closes, 0);
}

TEST(EnumerateSerialPorts, KeyWithoutValuesEmptiesEverything) {
  FakePortSource source;
  source.key.emplace();
  PortLists lists{{"COM7"}, {"\\Device\\Serial7"}, ""};
  std::vector<std::string> combo{"COM7"};
  EnumerateSerialPorts(source, lists, combo);
  EXPECT_TRUE(combo.empty());
  EXPECT_TRUE(lists.portNames.empty());
  EXPECT_TRUE(lists.deviceNames.empty());
  EXPECT_EQ(source.closes, 1);
}

TEST(EnumerateSerialPorts, TwoPortsInRegistryOrderWithDataCutAtItsNul) {
  FakePortSource source;
  // The length is given because a plain literal would end at the zero byte: 4 + 1 + 4 = 9.
  source.key = std::vector<PortListSource::Value>{{"\\Device\\Serial0", std::string("COM3\0junk", 9)},
                                                  {"\\Device\\VCP0", "COM1"}};
  PortLists lists;
  std::vector<std::string> combo;
  EnumerateSerialPorts(source, lists, combo);
  EXPECT_EQ(combo, (std::vector<std::string>{"COM3", "COM1"}));
  EXPECT_EQ(lists.portNames, combo);
  EXPECT_EQ(lists.deviceNames, (std::vector<std::string>{"\\Device\\Serial0", "\\Device\\VCP0"}));
}

TEST(EnumerateSerialPorts, AValueTooLongForItsRoomEndsTheList) {
  FakePortSource source;
  source.key = std::vector<PortListSource::Value>{
      {"\\Device\\Serial0", "COM1"}, {"\\Device\\Serial1", std::string(257, 'C')}, {"\\Device\\Serial2", "COM3"}};
  PortLists lists;
  std::vector<std::string> combo;
  EnumerateSerialPorts(source, lists, combo);
  // The port before the refused value stays listed, COM3 after it is never reached, and the key is
  // still closed.
  EXPECT_EQ(combo, std::vector<std::string>{"COM1"});
  EXPECT_EQ(lists.deviceNames.size(), 1U);
  EXPECT_EQ(source.closes, 1);
}

}  // namespace
}  // namespace kr4
