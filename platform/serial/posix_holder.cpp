#include "posix_holder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <string_view>

namespace serial {

namespace {

constexpr const char* kProcesses = "/proc";

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

bool IsProcessId(std::string_view name) {
  if (name.empty()) {
    return false;
  }
  for (const char c : name) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
      return false;
    }
  }
  return true;
}

// Whether one of the process's descriptors is the device.
bool HoldsDevice(const std::string& process, dev_t device) {
  const std::string descriptors = process + "/fd";
  const Dir dir(opendir(descriptors.c_str()));
  if (!dir) {
    return false;  // gone meanwhile, or not ours to read
  }
  // Bounded by the process's descriptors: readdir ends at the last.
  while (const dirent* entry = readdir(dir.get())) {
    struct stat info {};
    const std::string link = descriptors + "/" + entry->d_name;
    if (entry->d_name[0] != '.' && stat(link.c_str(), &info) == 0 && S_ISCHR(info.st_mode) &&
        info.st_rdev == device) {
      return true;
    }
  }
  return false;
}

std::string ProcessName(const std::string& process) {
  std::ifstream comm(process + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

std::string DeviceHolder(dev_t device) {
  const Dir dir(opendir(kProcesses));
  if (!dir) {
    return {};
  }
  const std::string self = std::to_string(getpid());
  // Bounded by the processes there are: readdir ends at the last.
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view id = entry->d_name;
    // This process has the device open itself while it finds it busy.
    if (!IsProcessId(id) || id == self) {
      continue;
    }
    const std::string process = std::string(kProcesses) + "/" + std::string(id);
    if (HoldsDevice(process, device)) {
      const std::string name = ProcessName(process);
      return (name.empty() ? std::string("?") : name) + " (PID " + std::string(id) + ")";
    }
  }
  return {};
}

}  // namespace serial
