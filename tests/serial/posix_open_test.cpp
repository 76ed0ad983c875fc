// Opening through OpenDevicePath() on POSIX: only serial lines, each refusal with its kind,
// and the locks that keep a second holder off (the refusal itself is tested on both
// platforms in port_behaviour_test.cpp).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "child_process.h"
#include "port_failure_text.h"
#include "posix_terminal.h"
#include "pty_pair.h"
#include "system_ports.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using serial::PortErrorKind;

// A scratch folder with a regular file, symlinks to it and to the controlling terminal, and
// a sub-folder.
class ScratchFolder {
 public:
  ScratchFolder() : folder_("serial-open") {
    if (folder_.Made()) {
      folder_.Write("regular-file", kFileContents);
      fs::create_symlink(File(), Link());
      fs::create_symlink("/dev/tty", TtyLink());
      fs::create_directory(Folder());
    }
  }
  bool Ok() const { return folder_.Made() && fs::exists(File()); }
  fs::path File() const { return folder_.Path() / "regular-file"; }
  fs::path Link() const { return folder_.Path() / "link-to-file"; }
  fs::path TtyLink() const { return folder_.Path() / "ttyUSB0"; }  // named like an adapter
  fs::path Folder() const { return folder_.Path() / "folder"; }

  static constexpr std::string_view kFileContents = "contents that must survive\n";

 private:
  testsupport::TempFolder folder_;
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsCharacterDevice(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

struct RefusedCase {
  std::string_view name;
  std::string path;  // "@file", "@link", "@tty-link", "@folder", "@missing": in the scratch folder
  PortErrorKind kind;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::string Resolve(const ScratchFolder& scratch, const std::string& path) {
  if (path == "@file") return scratch.File().string();
  if (path == "@link") return scratch.Link().string();
  if (path == "@tty-link") return scratch.TtyLink().string();
  if (path == "@folder") return scratch.Folder().string();
  if (path == "@missing") return (scratch.Folder() / "missing").string();
  return path;
}

const RefusedCase kRefusedCases[] = {
    {"RegularFile", "@file", PortErrorKind::NotSerialLine},
    {"SymlinkToAFile", "@link", PortErrorKind::NotSerialLine},
    {"Folder", "@folder", PortErrorKind::NotSerialLine},
    {"NullDevice", "/dev/null", PortErrorKind::NotSerialLine},
    {"MissingDevice", "@missing", PortErrorKind::NoSuchDevice},
    // Terminals that are no serial line, refused by their device numbers.
    {"ControllingTerminal", "/dev/tty", PortErrorKind::NotSerialLine},
    {"SymlinkToTheControllingTerminal", "@tty-link", PortErrorKind::NotSerialLine},
    {"Console", "/dev/console", PortErrorKind::NotSerialLine},
    {"PseudoTerminalMultiplexer", "/dev/ptmx", PortErrorKind::NotSerialLine},
    {"VirtualConsole", "/dev/tty0", PortErrorKind::NotSerialLine},
    {"NotAbsolute", "ttyS0", PortErrorKind::BadDeviceName},
    {"DotRelative", "./ttyS0", PortErrorKind::BadDeviceName},
    {"Empty", "", PortErrorKind::BadDeviceName},
};

class RefusedDevice : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDevice, IsNotOpenedAndSaysWhy) {
  const RefusedCase& c = GetParam();
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  const std::string path = Resolve(scratch, c.path);
  if (c.path.starts_with("/dev/") && !IsCharacterDevice(path)) {
    GTEST_SKIP() << path << " is not there on this machine";
  }
  serial::PortError error;
  EXPECT_EQ(serial::OpenDevicePath(path, error), nullptr);
  EXPECT_EQ(error.kind, c.kind) << error.osText;
  EXPECT_FALSE(error.osText.empty());
  EXPECT_EQ(ReadWhole(scratch.File()), ScratchFolder::kFileContents);
}

INSTANTIATE_TEST_SUITE_P(OpenDevicePath, RefusedDevice, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeviceNumberCase {
  std::string_view name;
  unsigned major;
  unsigned minor;
  bool refused;
};

constexpr DeviceNumberCase kDeviceNumberCases[] = {
    {"Tty", 5, 0, true},
    {"Console", 5, 1, true},
    {"Ptmx", 5, 2, true},
    {"Tty0", 4, 0, true},
    {"Tty63", 4, 63, true},
    {"TtyS0", 4, 64, false},
    {"TtyS31", 4, 95, false},
    {"BsdPtyMaster", 2, 0, true},
    {"Unix98PtyMaster", 128, 3, true},
    {"Unix98PtySlave", 136, 3, false},
    {"TtyUSB0", 188, 0, false},
    {"TtyACM0", 166, 0, false},
};

TEST(IsRefusedTerminal, RefusesTheSystemsTerminalsByNumber) {
  for (const DeviceNumberCase& c : kDeviceNumberCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(serial::IsRefusedTerminal(makedev(c.major, c.minor), {}), c.refused);
  }
}

TEST(IsRefusedTerminal, RefusesTheProgramsOwnTerminal) {
  const std::array<dev_t, 1> own{makedev(136, 3)};
  EXPECT_TRUE(serial::IsRefusedTerminal(makedev(136, 3), own));
  EXPECT_FALSE(serial::IsRefusedTerminal(makedev(136, 4), own));
}

TEST(OpenDevicePath, RefusesTheTerminalOfItsOwnStandardInput) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  // In a child, so that this process keeps its standard input.
  EXPECT_EXIT(
      {
        const int own = open(pair.SlavePath().c_str(), O_RDWR | O_NOCTTY);
        if (own < 0 || dup2(own, STDIN_FILENO) < 0) std::_Exit(2);
        serial::PortError error;
        const bool refused = serial::OpenDevicePath(pair.SlavePath(), error) == nullptr;
        std::_Exit(refused && error.kind == PortErrorKind::NotSerialLine ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(OpenDevicePath, OpensAPseudoTerminalSlave) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  serial::PortError error;
  EXPECT_NE(serial::OpenDevicePath(pair.SlavePath(), error), nullptr) << error.osText;
}

// The terminal's exclusive flag as seen by an open that bypasses our locks. Root may open
// an exclusive terminal and ask; anyone else is turned away, which says the same.
enum class Exclusive { Yes, No, Unknown };

Exclusive ExclusiveFlag(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return errno == EBUSY ? Exclusive::Yes : Exclusive::Unknown;
  }
  int flag = 0;
  const int rc = ioctl(fd, TIOCGEXCL, &flag);
  close(fd);
  if (rc != 0) {
    return Exclusive::Unknown;
  }
  return flag != 0 ? Exclusive::Yes : Exclusive::No;
}

TEST(OpenDevicePath, MarksTheTerminalExclusiveWhileHeldOnly) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  EXPECT_EQ(ExclusiveFlag(pair.SlavePath()), Exclusive::No);
  serial::PortError error;
  auto port = serial::OpenDevicePath(pair.SlavePath(), error);
  ASSERT_NE(port, nullptr) << error.osText;
  EXPECT_EQ(ExclusiveFlag(pair.SlavePath()), Exclusive::Yes);
  port.reset();
  // The flag lives on the terminal, which the master keeps alive: it must be cleared.
  EXPECT_EQ(ExclusiveFlag(pair.SlavePath()), Exclusive::No);
}

// Another program that holds the port with the exclusive flag alone, without a lock. Root
// passes such a terminal's open, so the port must read the flag back.
TEST(OpenDevicePath, APortHeldWithTheExclusiveFlagAloneIsBusyAndKeepsItsFlag) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  const int holder = open(pair.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);

  serial::PortError error;
  EXPECT_EQ(serial::OpenDevicePath(pair.SlavePath(), error), nullptr);
  EXPECT_EQ(error.kind, PortErrorKind::Busy) << error.osText;
  // The holder is this process, which the search passes over: the reason says where to look.
  EXPECT_NE(serial::PortFailureAdvice("COM1", error).find("fuser -v " + pair.SlavePath()),
            std::string::npos)
      << serial::PortFailureAdvice("COM1", error);

  int flag = 0;
  ASSERT_EQ(ioctl(holder, TIOCGEXCL, &flag), 0);
  EXPECT_NE(flag, 0) << "the holder's exclusive flag was cleared";
  EXPECT_TRUE(pair.ReadFromMaster(1, std::chrono::milliseconds{100}).empty())
      << "a byte reached the held port";
  close(holder);
}

TEST(FindMissingDevice, MarksOnlyWhatIsNotThere) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  EXPECT_EQ(serial::FindMissingDevice(pair.SlavePath()), std::nullopt);
  EXPECT_EQ(serial::FindMissingDevice(scratch.File().string()), std::nullopt);  // refused later
  const auto missing = serial::FindMissingDevice((scratch.Folder() / "ttyUSB9").string());
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->kind, PortErrorKind::NoSuchDevice);
  const auto relative = serial::FindMissingDevice("ttyUSB0");
  ASSERT_TRUE(relative);
  EXPECT_EQ(relative->kind, PortErrorKind::BadDeviceName);
}

// Another program holds the port: the reason names it by its name and process number.
TEST(OpenDevicePath, ABusyPortNamesTheProgramThatHoldsIt) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  const int held = open(pair.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  testsupport::SpawnOptions options;
  options.argv = {"sleep", "30"};
  options.keepOpenFd = held;
  testsupport::ChildProcess holder(options);
  close(held);  // the lock stays with the child's copy
  ASSERT_TRUE(holder.Started()) << holder.Error();

  serial::PortError error;
  EXPECT_EQ(serial::OpenDevicePath(pair.SlavePath(), error), nullptr);
  EXPECT_EQ(error.kind, PortErrorKind::Busy) << error.osText;
  const std::string named = "sleep (PID " + std::to_string(holder.Pid()) + ")";
  EXPECT_EQ(error.detail.holder, named);
  EXPECT_NE(serial::PortFailureAdvice("COM1", error).find("Его держит " + named), std::string::npos)
      << serial::PortFailureAdvice("COM1", error);
}

// Without the rights to the device: the group to join, unless the device's mode forbids even
// its group, and never group root. The open runs as an unprivileged user in a child process.
struct PermissionCase {
  std::string_view name;
  const char* group;
  mode_t mode;
  std::string_view says;
};

constexpr uid_t kNobody = 65534;

const PermissionCase kPermissionCases[] = {
    {"GroupMayReadAndWrite", "dialout", 0660, "sudo usermod -aG dialout $USER"},
    {"ModeForbidsTheGroup", "dialout", 0600, "Режим устройства (0600)"},
    {"GroupRoot", "root", 0660, "не следует"},
};

class NoPermission : public testing::TestWithParam<PermissionCase> {};

TEST_P(NoPermission, SaysWhatTheUserCanDo) {
  const PermissionCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the device to another owner";
  const group* owner = getgrnam(c.group);
  if (owner == nullptr) GTEST_SKIP() << "no group " << c.group << " here";
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  ASSERT_EQ(chown(pair.SlavePath().c_str(), 0, owner->gr_gid), 0);
  ASSERT_EQ(chmod(pair.SlavePath().c_str(), c.mode), 0);
  const std::string& path = pair.SlavePath();
  EXPECT_EXIT(
      {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) std::_Exit(2);
        serial::PortError error;
        const bool refused = serial::OpenDevicePath(path, error) == nullptr;
        const std::string advice = serial::PortFailureAdvice("COM1", error);
        const bool says = advice.find(c.says) != std::string::npos;
        const bool neverRoot = advice.find("-aG root") == std::string::npos;
        std::_Exit(
            refused && error.kind == PortErrorKind::PermissionDenied && says && neverRoot ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Posix, NoPermission, testing::ValuesIn(kPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
