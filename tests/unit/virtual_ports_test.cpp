/*
 * Checks the registry of virtual ports, which is a directory holding one small file per port.
 * Tests register names against ordinary files that play the part of devices, then compare the
 * listing or read an entry directly. Each test starts with a runtime directory of its own, so no
 * registry exists until the first registration creates it.
 */
#include "link/virtual_ports.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

namespace kr4 {
namespace {

namespace fs = std::filesystem;

// Points XDG_RUNTIME_DIR at a fresh directory for the test and puts it back afterwards.
class VirtualPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) {
      previous_ = previous;
    }
    std::string pattern = (fs::temp_directory_path() / "kr4-ports-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern must be writable and holds the real name
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    runtime_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }

  void TearDown() override {
    if (previous_) {
      ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    fs::remove_all(runtime_);
  }

  // A file standing in for a pseudo-terminal that exists.
  std::string ExistingPort(const std::string& name) const {
    const fs::path path = runtime_ / name;
    // The temporary stream closes at the end of the statement, so the file exists before its path
    // is returned.
    std::ofstream(path).put('x');
    return path.string();
  }

  fs::path runtime_;
  // Empty when the variable was unset, which TearDown must restore differently from a variable set
  // to an empty string.
  std::optional<std::string> previous_;
};

TEST_F(VirtualPorts, DirectoryLiesInTheRuntimeDirectoryOrFallsBackToTmpPerUser) {
  EXPECT_EQ(VirtualPortDirectory(), runtime_ / "kr4-ports");
  ::setenv("XDG_RUNTIME_DIR", "", 1);
  // An empty variable counts as unset; the user id keeps the shared /tmp directories of different
  // users apart.
  EXPECT_EQ(VirtualPortDirectory(), fs::path("/tmp/kr4-ports-" + std::to_string(::getuid())));
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(VirtualPortDirectory(), fs::path("/tmp/kr4-ports-" + std::to_string(::getuid())));
}

TEST_F(VirtualPorts, RegisteredPortsAreListedByNameUntilUnregistered) {
  const std::string second = ExistingPort("pts-b");
  const std::string first = ExistingPort("pts-a");
  // Registered in reverse, so the expected listing shows sorting by name and not order of
  // registration.
  RegisterVirtualPort("kr4-sim-20", second);
  RegisterVirtualPort("kr4-sim-10", first);

  std::ifstream entry(VirtualPortDirectory() / "kr4-sim-10");
  std::string line;
  std::getline(entry, line);
  EXPECT_EQ(line, first);
  EXPECT_EQ(ListVirtualPorts(), (std::vector<VirtualPort>{{"kr4-sim-10", first}, {"kr4-sim-20", second}}));

  EXPECT_TRUE(UnregisterVirtualPort("kr4-sim-10"));
  // The entry is already gone, which is reported as false and not thrown.
  EXPECT_FALSE(UnregisterVirtualPort("kr4-sim-10"));
  EXPECT_EQ(ListVirtualPorts(), (std::vector<VirtualPort>{{"kr4-sim-20", second}}));
}

TEST_F(VirtualPorts, RegisteringAgainReplacesThePath) {
  RegisterVirtualPort("kr4-sim", ExistingPort("old"));
  const std::string now = ExistingPort("new");
  RegisterVirtualPort("kr4-sim", now);
  EXPECT_EQ(ListVirtualPorts(), (std::vector<VirtualPort>{{"kr4-sim", now}}));
}

TEST_F(VirtualPorts, StaleEmptyAndHalfWrittenEntriesAreLeftOut) {
  const std::string alive = ExistingPort("alive");
  RegisterVirtualPort("alive", alive);
  RegisterVirtualPort("gone", (runtime_ / "no-such-pts").string());
  // These entries are written by hand into the directory that the registrations above created; a
  // stream would not create it.
  std::ofstream(VirtualPortDirectory() / "empty").flush();
  // The path inside is a live one, so only the leading dot of the name can keep this entry out.
  std::ofstream(VirtualPortDirectory() / ".half.123") << alive << '\n';
  fs::create_directory(VirtualPortDirectory() / "a-directory");

  EXPECT_EQ(ListVirtualPorts(), (std::vector<VirtualPort>{{"alive", alive}}));
}

TEST_F(VirtualPorts, NoDirectoryMeansNoPorts) {
  EXPECT_FALSE(fs::exists(VirtualPortDirectory()));
  EXPECT_TRUE(ListVirtualPorts().empty());
}

TEST_F(VirtualPorts, NamesThatCannotBeAFileAreRefused) {
  for (const char* name : {"", ".hidden", "a/b", "..", "a\\b"}) {
    // The path is valid each time, leaving the name as the only reason to throw; it is printed if
    // the check fails.
    EXPECT_THROW(RegisterVirtualPort(name, ExistingPort("p")), std::invalid_argument) << name;
  }
}

}  // namespace
}  // namespace kr4
