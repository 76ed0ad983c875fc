// The Windows build of the program under Wine on the benchmark's own X display: a scratch
// folder that is its working folder, a Wine prefix of the benchmark's own (made once, kept in
// the build folder) whose COM1 and COM2 are symbolic links pointed at the benchmark's lines,
// the program, and xdotool's keys. Everything it starts it stops: the program by its PID,
// Wine's server and the prefix's processes through the server's own stop command. The links
// go with it, so no mapping is left pointing at a pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "program_keys.h"
#include "temp_folder.h"
#include "xdotool.h"

namespace bench {

class WineProgram final : public KeyboardDesktop {
 public:
  static constexpr auto kPrefixLimit = std::chrono::seconds{120};
  static constexpr auto kToolLimit = std::chrono::milliseconds{15000};
  static constexpr auto kWindowLimit = std::chrono::milliseconds{30000};
  static constexpr auto kSearchPause = std::chrono::milliseconds{200};
  static constexpr int kMappedPorts = 3;  // COM1, COM2 and COM3

  // The built Windows program and its Win32 floors: the empty window, the main window's
  // controls in plain Win32, the port loops.
  struct Programs {
    std::string program;
    std::string floorWindow;
    std::string floorCopy;
    std::string floorPort;
  };
  // The built programs, or nothing when Wine or one of them is missing; missing then says
  // what.
  static std::optional<Programs> BuiltPrograms(std::string& missing);

  WineProgram(std::string program, std::string display);
  // Stops the program, then Wine's server, then removes the port links.
  ~WineProgram() override;
  WineProgram(const WineProgram&) = delete;
  WineProgram& operator=(const WineProgram&) = delete;

  // Makes the prefix if need be and starts Wine's server; false with the reason.
  bool Start(std::string& error);
  void WriteSettings(std::string_view text) const;
  // Points COMn (1 or 2) of the prefix at a device path.
  bool MapPort(int number, const std::string& device, std::string& error) const;

  // A stripped copy of a Windows program in the scratch folder, as the zip ships it; empty
  // with the reason when it could not be made.
  std::string StrippedCopy(const std::string& exe, std::string& error) const;
  // Starts the program (its stripped copy, made by Start) in the scratch folder.
  bool StartProgram(std::string& error);
  pid_t Pid() const;
  // The program's stripped copy, after Start.
  const std::string& ProgramPath() const { return programPath_; }
  void StopProgram() { program_.reset(); }
  // Any Windows program of the prefix in the scratch folder: argv[0] is the exe.
  std::unique_ptr<testsupport::ChildProcess> Spawn(const std::vector<std::string>& argv) const;
  // The prefix's Wine server, which does part of every Windows program's work; 0 when it is
  // not found.
  pid_t ServerPid() const;

  std::string FindWindow(std::string_view name) const override;
  testsupport::Outcome Focus(const std::string& window) const override;
  testsupport::Outcome PressKeys(const std::vector<std::string>& keys) const override;

 private:
  std::vector<std::string> Environment() const;
  testsupport::CommandResult Quietly(const std::vector<std::string>& argv) const;
  e2e::Xdotool Keys() const;
  bool PreparePrefix(std::string& error) const;
  void StopWine() const;
  void RemovePortLinks() const;

  std::string programPath_;
  std::string display_;
  testsupport::TempFolder scratch_;
  bool wineStarted_ = false;
  std::unique_ptr<testsupport::ChildProcess> program_;
};

}  // namespace bench
