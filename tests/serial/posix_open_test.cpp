// Opening through OpenDevicePath(): only terminals, only one holder at a time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "pty_pair.h"
#include "system_ports.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with a regular file, a symlink to it and a sub-folder.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "serial-open-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      root_ = pattern;
      std::ofstream(File(), std::ios::binary) << kFileContents;
      fs::create_symlink(File(), Link());
      fs::create_directory(Folder());
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  bool Ok() const { return !root_.empty() && fs::exists(File()); }
  fs::path File() const { return root_ / "regular-file"; }
  fs::path Link() const { return root_ / "link-to-file"; }
  fs::path Folder() const { return root_ / "folder"; }

  static constexpr std::string_view kFileContents = "contents that must survive\n";

 private:
  fs::path root_;
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenDevicePath, RefusesAnythingThatIsNotATerminal) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  const std::string paths[] = {
      scratch.File().string(),
      scratch.Link().string(),
      scratch.Folder().string(),
      "/dev/null",
      (scratch.Folder() / "missing").string(),
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(serial::OpenDevicePath(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_EQ(ReadWhole(scratch.File()), ScratchFolder::kFileContents);
}

TEST(OpenDevicePath, RefusesPathsThatAreNotAbsolute) {
  const std::string paths[] = {"", "ttyS0", "dev/ttyS0", "./ttyS0", "../dev/ttyS0"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(serial::OpenDevicePath(path, error), nullptr);
    EXPECT_NE(error.find("absolute"), std::string::npos) << error;
  }
}

TEST(OpenDevicePath, OpensAPseudoTerminalSlave) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  std::string error;
  EXPECT_NE(serial::OpenDevicePath(pair.SlavePath(), error), nullptr) << error;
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
  std::string error;
  auto port = serial::OpenDevicePath(pair.SlavePath(), error);
  ASSERT_NE(port, nullptr) << error;
  EXPECT_EQ(ExclusiveFlag(pair.SlavePath()), Exclusive::Yes);
  port.reset();
  // The flag lives on the terminal, which the master keeps alive: it must be cleared.
  EXPECT_EQ(ExclusiveFlag(pair.SlavePath()), Exclusive::No);
}

}  // namespace
