/*
 * Exercises the registry that maps port names to paths through small files in a per-user folder.
 * The fixture gives a test its own runtime directory, so registering, listing and unregistering
 * work on real files there. Some tests go through the public calls alone; others plant entries or
 * spoil the folder by hand and then check what ListVirtualPorts leaves out or refuses. Planted
 * entries usually hold a path that exists, so that only the property under test can explain their
 * absence.
 */
#include "link/virtual_ports.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace kr4 {
namespace {

namespace fs = std::filesystem;

// A user id that is not the test's: files are given to it where the test may (as root).
constexpr uid_t kOtherUser = 4242;

// Uses lstat, so a symbolic link reports its own mode and not its target's. A missing path gives
// 0.
unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0;
}

// Points XDG_RUNTIME_DIR at a fresh directory for the test and puts it back afterwards.
class VirtualPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied at once, since setenv may invalidate the pointer. The optional keeps an unset
    // variable apart from an empty one, so TearDown can restore either.
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) {
      previous_ = previous;
    }
    std::string pattern = (fs::temp_directory_path() / "kr4-ports-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be writable and holds the real path
    // only after this call.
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
    // The temporary stream closes at the end of the statement, so the file is on disk before its
    // path is returned.
    std::ofstream(path).put('x');
    return path.string();
  }

  fs::path runtime_;
  std::optional<std::string> previous_;
};

TEST_F(VirtualPorts, DirectoryLiesInTheRuntimeDirectoryOrFallsBackToTmpPerUser) {
  EXPECT_EQ(VirtualPortDirectory(), runtime_ / "kr4-ports");
  ::setenv("XDG_RUNTIME_DIR", "", 1);
  // An empty variable counts as unset; the same path is expected below once it is really removed.
  EXPECT_EQ(VirtualPortDirectory(), fs::path("/tmp/kr4-ports-" + std::to_string(::getuid())));
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(VirtualPortDirectory(), fs::path("/tmp/kr4-ports-" + std::to_string(::getuid())));
}

TEST_F(VirtualPorts, RegisteredPortsAreListedByNameUntilUnregistered) {
  const std::string second = ExistingPort("pts-b");
  const std::string first = ExistingPort("pts-a");
  // Registered in reverse order, so the sorted listing below can't come from the order of the
  // calls.
  RegisterVirtualPort("kr4-sim-20", second);
  RegisterVirtualPort("kr4-sim-10", first);

  // Read directly to pin the file format, a path on the first line, which later tests rely on when
  // they write entries themselves.
  std::ifstream entry(VirtualPortDirectory() / "kr4-sim-10");
  std::string line;
  std::getline(entry, line);
  EXPECT_EQ(line, first);
  EXPECT_EQ(ListVirtualPorts().ports, (std::vector<VirtualPort>{{"kr4-sim-10", first}, {"kr4-sim-20", second}}));

  EXPECT_TRUE(UnregisterVirtualPort("kr4-sim-10"));
  EXPECT_FALSE(UnregisterVirtualPort("kr4-sim-10"));
  EXPECT_EQ(ListVirtualPorts().ports, (std::vector<VirtualPort>{{"kr4-sim-20", second}}));
}

TEST_F(VirtualPorts, RegisteringAgainReplacesThePath) {
  RegisterVirtualPort("kr4-sim", ExistingPort("old"));
  // The old file still exists, so its path vanishes from the list through replacement and not
  // because it went stale.
  const std::string now = ExistingPort("new");
  RegisterVirtualPort("kr4-sim", now);
  EXPECT_EQ(ListVirtualPorts().ports, (std::vector<VirtualPort>{{"kr4-sim", now}}));
}

TEST_F(VirtualPorts, StaleEmptyAndHalfWrittenEntriesAreLeftOut) {
  const std::string alive = ExistingPort("alive");
  RegisterVirtualPort("alive", alive);
  RegisterVirtualPort("gone", (runtime_ / "no-such-pts").string());
  std::ofstream(VirtualPortDirectory() / "empty").flush();
  // The content is a complete entry with a live path; only the leading dot in the name sets it
  // apart.
  std::ofstream(VirtualPortDirectory() / ".half.123") << alive << '\n';
  fs::create_directory(VirtualPortDirectory() / "a-directory");

  EXPECT_EQ(ListVirtualPorts().ports, (std::vector<VirtualPort>{{"alive", alive}}));
}

TEST_F(VirtualPorts, TheFolderAndItsEntriesAreForThisUserAlone) {
  // With nothing masked, the modes come from the registry code alone. A umask of 077 would turn a
  // file created as 0666 into 0600 and hide the mistake. The umask belongs to the whole process,
  // so it is put back before the checks.
  const mode_t previous = ::umask(0);
  RegisterVirtualPort("kr4-sim", ExistingPort("pts"));
  ::umask(previous);
  EXPECT_EQ(ModeOf(VirtualPortDirectory()), 0700U);
  EXPECT_EQ(ModeOf(VirtualPortDirectory() / "kr4-sim"), 0600U);
}

// In the shared /tmp another user can make the folder first and list a port of theirs, to
// which a login would send the access code: such a folder is neither read nor written into.
TEST_F(VirtualPorts, AFolderSomeoneElseCouldFillIsNeitherReadNorWrittenInto) {
  using Reason = UnsafeRegistryFolder::Reason;
  const std::string planted = ExistingPort("planted-pts");
  const fs::path folder = VirtualPortDirectory();
  const fs::path elsewhere = runtime_ / "elsewhere";
  // A folder of this user's with an entry that would be listed, which the case then spoils.
  const auto makeFolder = [&](const fs::path& where) {
    fs::create_directory(where);
    // Sets exactly 0700 whatever the umask, so a case starts from an acceptable folder and spoils
    // one thing.
    fs::permissions(where, fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(where / "planted") << planted << '\n';
  };
  // The last three fields are what the refusal must report; owner or mode is 0 where the reason
  // doesn't use it.
  struct Case {
    const char* what;
    std::function<void()> make;
    Reason reason;
    unsigned owner;
    unsigned mode;
  };
  std::vector<Case> cases = {
      {"mode 0777", [&] { makeFolder(folder); fs::permissions(folder, fs::perms::all); }, Reason::kOpenToOthers, 0,
       0777},
      {"mode 0750",
       [&] {
         makeFolder(folder);
         // 0700 plus group read and execute gives 0750: the group can't write, yet the folder must
         // still be refused.
         fs::permissions(folder, fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
       },
       Reason::kOpenToOthers, 0, 0750},
      {"a link to a folder",
       [&] {
         // The target is this user's own 0700 folder, so the link itself is the only ground for
         // refusal.
         makeFolder(elsewhere);
         fs::create_directory_symlink(elsewhere, folder);
       },
       Reason::kNotAFolder, 0, 0},
  };
  // Giving a folder away needs root, so other users run the remaining cases without this one.
  if (::geteuid() == 0) {
    cases.push_back({"another user's, mode 0700",
                     [&] {
                       makeFolder(folder);
                       ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
                     },
                     Reason::kOtherOwner, kOtherUser, 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    // Removing the folder path deletes a link but not its target, so the target is cleared
    // separately.
    fs::remove_all(elsewhere);
    c.make();
    // Compared after the calls, to show that a refused folder is not quietly tightened to 0700
    // either.
    const unsigned modeBefore = ModeOf(folder);

    const VirtualPortList list = ListVirtualPorts();
    EXPECT_TRUE(list.ports.empty());
    EXPECT_EQ(list.refused, (UnsafeRegistryFolder{c.reason, folder, c.owner, c.mode}));

    EXPECT_THROW(RegisterVirtualPort("kr4-sim", planted), UnsafeRegistryError);
    // exists follows links, so in the link case this also looks inside the target folder.
    EXPECT_FALSE(fs::exists(folder / "kr4-sim"));
    EXPECT_EQ(ModeOf(folder), modeBefore);
  }
}

TEST_F(VirtualPorts, OnlyThisUsersOwnRegularFilesAreEntries) {
  const std::string alive = ExistingPort("alive");
  RegisterVirtualPort("alive", alive);
  const fs::path folder = VirtualPortDirectory();
  // A link's target could be anyone's file.
  const fs::path outside = runtime_ / "outside-entry";
  // The target is a valid entry of this user's, so being a link is all that can exclude it.
  std::ofstream(outside) << alive << '\n';
  fs::create_symlink(outside, folder / "linked");
  // Reading a pipe would wait for a writer.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  if (::geteuid() == 0) {
    std::ofstream(folder / "foreign") << alive << '\n';
    ASSERT_EQ(::chown((folder / "foreign").c_str(), kOtherUser, kOtherUser), 0);
  }
  EXPECT_EQ(ListVirtualPorts().ports, (std::vector<VirtualPort>{{"alive", alive}}));
}

TEST_F(VirtualPorts, NoDirectoryMeansNoPorts) {
  // Working out the path must not create the folder.
  EXPECT_FALSE(fs::exists(VirtualPortDirectory()));
  EXPECT_TRUE(ListVirtualPorts().ports.empty());
  // A missing folder is an ordinary empty list, not a refusal.
  EXPECT_FALSE(ListVirtualPorts().refused);
}

TEST_F(VirtualPorts, NamesThatCannotBeAFileAreRefused) {
  for (const char* name : {"", ".hidden", "a/b", "..", "a\\b"}) {
    // The port file exists, so the exception can only be about the name.
    EXPECT_THROW(RegisterVirtualPort(name, ExistingPort("p")), std::invalid_argument) << name;
  }
}

}  // namespace
}  // namespace kr4
