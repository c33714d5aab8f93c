#include "program/sim_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kr4::sim {
namespace {

using namespace std::chrono_literals;

// Puts a program name in front, as argv has in main, so the tests list only real arguments. The
// vector is taken by value, which leaves the caller's list unchanged by the insertion.
SimOptions Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "kr4-sim");
  return ParseSimOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(SimOptions, ChunkAndLatencyTogetherDeliverLikeAnAdapter) {
  const SimOptions ftdi = Parse({"--pace", "--chunk", "62", "--latency", "16"});
  ASSERT_TRUE(ftdi.adapter.has_value());
  EXPECT_EQ(ftdi.adapter->groupSize, 62U);
  EXPECT_EQ(ftdi.adapter->latency, 16ms);
  EXPECT_TRUE(ftdi.controller.faults.pace);

  // The options come in the opposite order here, so neither may depend on the other having been
  // read first. A latency of 0 is a valid value and must not be mistaken for a missing one.
  const SimOptions smallest = Parse({"--latency", "0", "--chunk", "1"});
  ASSERT_TRUE(smallest.adapter.has_value());
  EXPECT_EQ(smallest.adapter->groupSize, 1U);
  EXPECT_EQ(smallest.adapter->latency, 0ms);

  const SimOptions largest = Parse({"--chunk", "4096", "--latency", "1000"});
  ASSERT_TRUE(largest.adapter.has_value());
  EXPECT_EQ(largest.adapter->groupSize, 4096U);
  EXPECT_EQ(largest.adapter->latency, 1000ms);

  EXPECT_FALSE(Parse({"--pace"}).adapter.has_value());
}

TEST(SimOptions, MisstoreTakesARowFromOneToTwenty) {
  // Row 0 stands for no misstored parameter, which is why the option itself refuses "0" below.
  EXPECT_EQ(Parse({}).controller.faults.misstoreParameter, 0U);
  EXPECT_EQ(Parse({"--misstore", "1"}).controller.faults.misstoreParameter, 1U);
  EXPECT_EQ(Parse({"--misstore", "20"}).controller.faults.misstoreParameter, 20U);
  for (const char* row : {"0", "21", "x"}) {
    try {
      Parse({"--misstore", row});
      // Records the failure without leaving the loop, so the remaining rows are still tried.
      ADD_FAILURE() << "accepted " << row;
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(),
                "--misstore needs a whole number from 1 to 20, not \"" + std::string(row) + '"');
    }
  }
}

TEST(SimOptions, AdapterValuesOutOfRangeOrAloneAreRefusedWithTheReason) {
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  // Besides the limits, "62x" shows that trailing characters are refused and not cut off. A lone
  // "--chunk" is reported for its missing value, before the missing partner is considered.
  const std::vector<Case> cases = {
      {{"--chunk", "0", "--latency", "16"}, "--chunk needs a whole number from 1 to 4096, not \"0\""},
      {{"--chunk", "4097", "--latency", "16"}, "--chunk needs a whole number from 1 to 4096, not \"4097\""},
      {{"--chunk", "62x", "--latency", "16"}, "--chunk needs a whole number from 1 to 4096, not \"62x\""},
      {{"--chunk", "62", "--latency", "1001"}, "--latency needs a whole number from 0 to 1000, not \"1001\""},
      {{"--chunk", "62", "--latency", "-1"}, "--latency needs a whole number from 0 to 1000, not \"-1\""},
      {{"--chunk", "62"}, "--chunk and --latency go together, such as --chunk 62 --latency 16"},
      {{"--latency", "16"}, "--chunk and --latency go together, such as --chunk 62 --latency 16"},
      {{"--chunk"}, "--chunk needs a value"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.arguments);
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const UsageError& error) {
      // The expected text is a std::string, so the characters are compared and not two pointers.
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

TEST(SimOptions, AStatusScriptIsReadFromItsFileOrRefusedNamingTheFile) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("kr4-status-script-" + std::to_string(std::random_device{}()));
  fs::create_directory(folder);
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  const std::string good = write("good.txt", "12 supply=205\r\n20 sms=+1\r\n");
  EXPECT_EQ(Parse({"--status-script", good.c_str()}).controller.statusScript,
            (StatusScript{{12, StatusField::kSupply, 205, false}, {20, StatusField::kSmsUsed, 1, true}}));
  EXPECT_TRUE(Parse({}).controller.statusScript.empty());

  struct Case {
    std::string path;
    std::string error;
  };
  const std::string badLine = write("bad.txt", "12 supply=205\n20 sms=+x\n");
  const std::string tooBig = write("big.txt", std::string(kMaxStatusScriptBytes + 1, '#'));
  const std::string missing = (folder / "missing.txt").string();
  const std::vector<Case> cases = {
      {badLine, "status script " + badLine +
                    ", line 2: sms needs a whole number from 0 to 255, or +N to add N, not \"+x\""},
      {tooBig, "status script " + tooBig + ", more than 1000000 bytes"},
      {missing, "cannot read the status script " + missing},
      {folder.string(), "cannot read the status script " + folder.string()},
  };
  for (const Case& c : cases) {
    try {
      Parse({"--status-script", c.path.c_str()});
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const StatusScriptError& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kr4::sim
