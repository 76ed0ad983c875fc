/*
 * Runs the Windows program under Wine on a private X display and works it through xdotool and a
 * probe. Construction prepares the prefix, then starts Wine's server and services, each only if
 * the step before succeeded; Ready reports what failed. A test then calls Configure, which points
 * the COM links and writes melvik.ini, and after it StartProgram; until then program_ is null and
 * must not be asked anything. All processes get the same Environment and so meet on one display
 * and one server. The prefix and the port links are shared between runs, so only one desktop may
 * use them at a time.
 */
#include "wine_desktop.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "outcome_assertion.h"

#ifndef MELVIK_WINE_PREFIX
#error "MELVIK_WINE_PREFIX must name the tests' Wine prefix"
#endif

namespace e2e {
namespace {

constexpr int kMappedPorts = 2;  // COM1 and COM2
const char* const kReadyMarker = ".melvik-e2e-ready";

// kPortsFolder is built from kPrefix and must stay below it, since these are initialised in order.
// A prefix /b/wine gives /b/wine-ports, beside the prefix and not inside it.
const std::filesystem::path kPrefix = MELVIK_WINE_PREFIX;
const std::filesystem::path kPortsFolder = kPrefix.string() + "-ports";

std::filesystem::path PortLink(int number) {
  return kPortsFolder / ("com" + std::to_string(number));
}

}  // namespace

WineDesktop::WineDesktop() : scratch_("melvik-wine-e2e") {
  // prefix_ starts as a failure, so without a display neither step runs.
  if (display_.Ok()) prefix_ = PreparePrefix();
  if (prefix_) prefix_ = StartWine();
}

WineDesktop::~WineDesktop() {
  // Members are destroyed only after this body, so the program is dropped by hand while its server
  // and display are still there.
  program_.reset();
  StopWine();
  // A link left behind would point a later run at whatever pseudo-terminal gets that number.
  std::error_code error;
  for (int number = 1; number <= kMappedPorts; ++number) {
    std::filesystem::remove(PortLink(number), error);
  }
}

bool WineDesktop::ProgramsBuilt(std::string& missing) {
  for (const char* program : {MELVIK_WINDOWS_PROGRAM, MELVIK_WINDOWS_PROBE}) {
    if (!std::filesystem::exists(program)) {
      missing = program;
      return false;
    }
  }
  return true;
}

// The causes are asked in order: without a display prefix_ is still the bare initial failure,
// which carries no message.
testing::AssertionResult WineDesktop::Ready() const {
  if (scratch_.Path().empty()) return testing::AssertionFailure() << "no scratch folder";
  if (!display_.Ok()) return testing::AssertionFailure() << display_.Error();
  return prefix_;
}

std::vector<std::string> WineDesktop::Environment() const {
  // UTF-8 for the arguments and the output of Wine's programs; no prompts for Mono or Gecko.
  return {"DISPLAY=" + display_.Name(),
          "HOME=" + scratch_.Path().string(),
          "PATH=/usr/bin:/bin",
          "LANG=C.UTF-8",
          "WINEPREFIX=" + kPrefix.string(),
          "WINEARCH=win64",
          "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml=",
          std::string("WINESERVER=") + MELVIK_WINESERVER};
}

// Keeps the output, unlike Quietly, for programs such as the probe whose result is their text. It
// counts on StartWine having the server up already, because a server started from here would hold
// the output pipe open.
CommandResult WineDesktop::Wine(const std::vector<std::string>& arguments,
                                std::chrono::milliseconds limit) const {
  std::vector<std::string> argv{MELVIK_WINE64};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCommand(argv, Environment(), limit);
}

CommandResult WineDesktop::Quietly(const std::vector<std::string>& argv,
                                   std::chrono::milliseconds limit) const {
  // Wine's server and background services outlive the command that starts them: with the
  // command's output they would keep the pipe open that RunCommand reads to its end.
  std::vector<std::string> shell{"/bin/sh", "-c", "exec \"$@\" >/dev/null 2>&1 </dev/null", "sh"};
  // The last "sh" fills $0, so the words added here become $1 onwards, and "$@" passes them on
  // unsplit even when they contain spaces.
  shell.insert(shell.end(), argv.begin(), argv.end());
  return RunCommand(shell, Environment(), limit);
}

testing::AssertionResult WineDesktop::StartWine() const {
  // One server for the test, with the services that map the COM ports; the program, the
  // probe and xdotool's keys all meet there.
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kPrefixLimit);
  // With -p the server stays after its last client has gone, so it runs until StopWine ends it.
  if (auto started =
          Asserted(Succeeded(Quietly({MELVIK_WINESERVER, "-p"}, limit), "starting Wine's server"));
      !started) {
    return started;
  }
  return Asserted(
      Succeeded(Quietly({MELVIK_WINE64, "wineboot"}, limit), "starting Wine's services"));
}

testing::AssertionResult WineDesktop::PreparePrefix() const {
  // The prefix outlives the test: making one takes Wine several seconds.
  if (!std::filesystem::exists(kPrefix / kReadyMarker)) {
    std::error_code error;
    std::filesystem::create_directories(kPortsFolder, error);
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kPrefixLimit);
    if (auto made = Asserted(
            Succeeded(Quietly({MELVIK_WINE64, "wineboot", "-i"}, limit), "making the Wine prefix"));
        !made) {
      return made;
    }
    // The registry gets the path of the link, not of a device, so that MapPort can later change
    // the target without touching the registry. The /f overwrites an existing value without
    // asking, which lets a half-finished attempt be repeated.
    for (int number = 1; number <= kMappedPorts; ++number) {
      const std::string name = "COM" + std::to_string(number);
      const auto added =
          Asserted(Succeeded(Quietly({MELVIK_WINE64, "reg", "add", "HKLM\\Software\\Wine\\Ports",
                                      "/v", name, "/d", PortLink(number).string(), "/f"},
                                     limit),
                             "mapping " + name));
      if (!added) return added;
    }
    // Wine reads the port mapping when its server starts.
    StopWine();
    // Written last: a run that fails earlier leaves no marker, and the next one goes through all
    // the steps again.
    std::ofstream(kPrefix / kReadyMarker).put('\n');
  }
  return testing::AssertionSuccess();
}

// -k tells the server to end and -w waits until it has, so that a following start does not meet
// the old one. The results are dropped, because having no server to stop is no failure here.
void WineDesktop::StopWine() const {
  const std::vector<std::string> environment = Environment();
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(kPrefixLimit);
  RunCommand({MELVIK_WINESERVER, "-k"}, environment, limit);
  RunCommand({MELVIK_WINESERVER, "-w"}, environment, limit);
}

void WineDesktop::WriteSettings(std::string_view text) const {
  std::ofstream settings(scratch_.Path() / "melvik.ini", std::ios::binary | std::ios::trunc);
  settings << text;
}

testing::AssertionResult WineDesktop::MapPort(int number, const std::string& device) const {
  // Only these ports are in the prefix's registry; a link for another one would lead nowhere.
  if (number < 1 || number > kMappedPorts) {
    return testing::AssertionFailure() << "COM" << number << " is not a port of the prefix";
  }
  std::error_code error;
  // create_symlink fails when the name is taken, so the old link goes first. Its error, if any, is
  // overwritten by the next call, and only the new link decides the result.
  std::filesystem::remove(PortLink(number), error);
  std::filesystem::create_symlink(device, PortLink(number), error);
  if (!error) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "COM" << number << " -> " << device << ": " << error.message();
}

testing::AssertionResult WineDesktop::StartProgram() {
  SpawnOptions options;
  options.argv = {MELVIK_WINE64, MELVIK_WINDOWS_PROGRAM};
  options.environment = Environment();
  // The folder where WriteSettings puts melvik.ini.
  options.workingDirectory = scratch_.Path().string();
  program_ = std::make_unique<ChildProcess>(options);
  if (program_->Started()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the program did not start: " << program_->Error();
}

// Built afresh for each step from the current environment; the delay is in milliseconds.
Xdotool WineDesktop::Keys() const {
  // The program under Wine takes each key a little later than a native one does.
  return Xdotool(Environment(), {kToolLimit, kWindowLimit, kSearchPause}, {"--delay", "100"});
}

std::string WineDesktop::FindWindow(std::string_view name) const { return Keys().FindWindow(name); }

std::string WineDesktop::VisibleWindow(std::string_view name) const {
  return Keys().VisibleWindow(name);
}

testing::AssertionResult WineDesktop::Focus(const std::string& window) const {
  return Asserted(Keys().Focus(window));
}

testing::AssertionResult WineDesktop::PressKeys(const std::vector<std::string>& keys) const {
  return Asserted(Keys().PressKeys(keys));
}

// Ports come first: the first one that cannot be mapped, such as COM3, ends the call before any
// settings are written, while links already made stay.
testing::AssertionResult WineDesktop::Configure(std::string_view params, const PortMap& ports) {
  for (const auto& [number, device] : ports) {
    if (auto mapped = MapPort(number, device); !mapped) return mapped;
  }
  WriteSettings("[Params]\r\n" + std::string(params));
  return testing::AssertionSuccess();
}

std::optional<WindowPicture> WineDesktop::Screenshot(const std::string& window) const {
  return CaptureWindow(display_.Name(), window);
}

std::string WineDesktop::WhyNot(Sight sight) const {
  switch (sight) {
    case Sight::ControlTexts:
      return {};
    case Sight::PortLock:
      return "Wine's server opens the device for the program without flock, so a lock "
             "taken from Linux does not see the port held";
  }
  return {};
}

ControlListing WineDesktop::Controls(std::string_view captionPart) const {
  const CommandResult listed = Wine({MELVIK_WINDOWS_PROBE, std::string(captionPart)}, kToolLimit);
  // The probe exits with 1 when no visible caption contains captionPart. Any other non-zero code
  // gives the same empty listing, so a caller cannot tell the two apart.
  if (listed.exitCode != 0) return {};
  return ControlListing::Parse(listed.output);
}

}  // namespace e2e
