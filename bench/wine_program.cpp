/*
 * Runs Windows programs under Wine in a prefix kept between runs, and sends them keys through
 * xdotool. Start must come first: it swaps the program's path for a stripped copy in the scratch
 * folder, makes the prefix when its marker is absent, then starts the server and the services.
 * StartProgram and Spawn launch programs against that server. Commands, programs and key tools
 * share one environment, so they meet in the same prefix and on the same display. The destructor
 * undoes this in order: program, server, port links.
 */
#include "wine_program.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef MELVIK_BENCH_WINE64
#error "MELVIK_BENCH_WINE64 must name Wine's loader, or be empty"
#endif
#ifndef MELVIK_BENCH_WINESERVER
#error "MELVIK_BENCH_WINESERVER must name Wine's server, or be empty"
#endif
#ifndef MELVIK_BENCH_WINE_PREFIX
#error "MELVIK_BENCH_WINE_PREFIX must name the benchmark's Wine prefix"
#endif
#ifndef MELVIK_WINDOWS_PROGRAM
#error "MELVIK_WINDOWS_PROGRAM must name the Windows build's program"
#endif
#ifndef MELVIK_WINDOWS_FLOOR_WINDOW
#error "MELVIK_WINDOWS_FLOOR_WINDOW must name the empty Win32 window"
#endif
#ifndef MELVIK_WINDOWS_FLOOR_COPY
#error "MELVIK_WINDOWS_FLOOR_COPY must name the main window's controls in plain Win32"
#endif
#ifndef MELVIK_WINDOWS_FLOOR_PORT
#error "MELVIK_WINDOWS_FLOOR_PORT must name the bare Win32 port loops"
#endif
#ifndef MELVIK_BENCH_MINGW_STRIP
#error "MELVIK_BENCH_MINGW_STRIP must name MinGW's strip, or be empty"
#endif

namespace bench {
namespace {

// Names the ports mapped, so that a prefix made for fewer is made again.
const char* const kReadyMarker = ".melvik-bench-ready-com3";
const std::filesystem::path kPrefix = MELVIK_BENCH_WINE_PREFIX;
// Built from kPrefix, so it must stay below it: objects of one file are initialised in the order
// they stand. A prefix /b/wine gives /b/wine-ports, a folder beside the prefix, not in it.
const std::filesystem::path kPortsFolder = kPrefix.string() + "-ports";
// Text, not a number, because it goes to xdotool as an argument.
const char* const kKeyDelayMs = "100";
// Far more than the processes of a machine.
constexpr std::size_t kMostProcesses = 100'000;

// PortLink(1) ends in com1. PreparePrefix stores these paths in the prefix's registry, and a ready
// prefix is not mapped again, so a change of the naming needs a new kReadyMarker too.
std::filesystem::path PortLink(int number) {
  return kPortsFolder / ("com" + std::to_string(number));
}

// The limit holds for each command by itself, not for Start as a whole.
std::chrono::milliseconds PrefixLimit() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(WineProgram::kPrefixLimit);
}

bool Succeeded(const testsupport::CommandResult& result, std::string_view what,
               std::string& error) {
  // An exit code that is absent, from a command that did not end in time, is unequal to 0 and so
  // counts as a failure. The error text is written only on failure.
  if (result.exitCode == 0) return true;
  error = std::string(what) + " failed (" +
          (result.exitCode ? std::to_string(*result.exitCode) : std::string("no end in time")) +
          ")";
  return false;
}

}  // namespace

// Stops at the first thing missing, Wine's tools before the programs, and names only that one.
// When all are there, missing is left as it was.
std::optional<WineProgram::Programs> WineProgram::BuiltPrograms(std::string& missing) {
  for (const char* tool : {MELVIK_BENCH_WINE64, MELVIK_BENCH_WINESERVER}) {
    // The build may define either tool as an empty string, which means there is none.
    if (std::string_view(tool).empty() || !std::filesystem::exists(tool)) {
      missing = "Wine (wine64 and wineserver)";
      return std::nullopt;
    }
  }
  const Programs programs{MELVIK_WINDOWS_PROGRAM, MELVIK_WINDOWS_FLOOR_WINDOW,
                          MELVIK_WINDOWS_FLOOR_COPY, MELVIK_WINDOWS_FLOOR_PORT};
  for (const std::string& exe :
       {programs.program, programs.floorWindow, programs.floorCopy, programs.floorPort}) {
    if (!std::filesystem::exists(exe)) {
      missing = exe;
      return std::nullopt;
    }
  }
  return programs;
}

WineProgram::WineProgram(std::string program, std::string display)
    : programPath_(std::move(program)),
      display_(std::move(display)),
      scratch_("melvik-bench-wine") {}

// The program ends before the server it depends on, and the links go last, when the prefix's
// processes have been told to stop. Wine is stopped even if Start failed halfway, since the flag
// is set before the server is launched.
WineProgram::~WineProgram() {
  program_.reset();
  if (wineStarted_) StopWine();
  RemovePortLinks();
}

// ServerPid finds the server by the exact WINEPREFIX entry written here, so the two spellings must
// stay the same.
std::vector<std::string> WineProgram::Environment() const {
  // UTF-8 for Wine's output; no prompts for Mono or Gecko.
  return {"DISPLAY=" + display_,
          "HOME=" + scratch_.Path().string(),
          "PATH=/usr/bin:/bin",
          "LANG=C.UTF-8",
          "WINEPREFIX=" + kPrefix.string(),
          "WINEARCH=win64",
          "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml=",
          std::string("WINESERVER=") + MELVIK_BENCH_WINESERVER};
}

testsupport::CommandResult WineProgram::Quietly(const std::vector<std::string>& argv) const {
  // Wine's server and services outlive the command that starts them: with the command's
  // output they would keep open the pipe that RunCommand reads to its end.
  std::vector<std::string> shell{"/bin/sh", "-c", "exec \"$@\" >/dev/null 2>&1 </dev/null", "sh"};
  // The "sh" before these words becomes $0, so argv begins at $1 and "$@" passes it on without any
  // quoting. Through exec the command replaces the shell, and the exit code is the command's own.
  shell.insert(shell.end(), argv.begin(), argv.end());
  return testsupport::RunCommand(shell, Environment(), PrefixLimit());
}

bool WineProgram::Start(std::string& error) {
  if (!scratch_.Made()) {
    error = "no scratch folder for Wine";
    return false;
  }
  // Stripping comes before the prefix, so a failed copy is reported without the wait for Wine. A
  // failure leaves the path empty and the reason in error.
  programPath_ = StrippedCopy(programPath_, error);
  if (programPath_.empty() || !PreparePrefix(error)) return false;
  // One server for the run, with the services that open the COM ports.
  wineStarted_ = true;
  // With -p the server stays when its last client leaves, so the programs started later share it.
  // If it fails, wineboot is not tried and error keeps the first reason.
  return Succeeded(Quietly({MELVIK_BENCH_WINESERVER, "-p"}), "starting Wine's server", error) &&
         Succeeded(Quietly({MELVIK_BENCH_WINE64, "wineboot"}), "starting Wine's services", error);
}

// The marker is the only sign of a finished prefix. A failure on the way stops the server that
// wineboot left and writes no marker, so the next run goes through all the steps again.
bool WineProgram::PreparePrefix(std::string& error) const {
  // The prefix outlives the run: making one takes Wine several seconds.
  if (std::filesystem::exists(kPrefix / kReadyMarker)) return true;
  std::error_code ignored;
  std::filesystem::create_directories(kPortsFolder, ignored);
  if (!Succeeded(Quietly({MELVIK_BENCH_WINE64, "wineboot", "-i"}), "making the Wine prefix",
                 error)) {
    StopWine();
    return false;
  }
  // The registry names the links, never a device: the links go at the end of every run.
  for (int number = 1; number <= kMappedPorts; ++number) {
    const std::string name = "COM" + std::to_string(number);
    // With /f an existing value is replaced without a question, so a second pass over a half-made
    // prefix gets through.
    if (!Succeeded(Quietly({MELVIK_BENCH_WINE64, "reg", "add", "HKLM\\Software\\Wine\\Ports", "/v",
                            name, "/d", PortLink(number).string(), "/f"}),
                   "mapping " + name, error)) {
      StopWine();
      return false;
    }
  }
  // Wine reads the port mapping when its server starts.
  StopWine();
  // Comes last: written earlier, it would make a prefix without its port mappings pass as ready.
  std::ofstream(kPrefix / kReadyMarker).put('\n');
  return true;
}

// -k ends the server and its processes, -w waits until it is gone, so that a server started next
// does not meet the old one. The results are not looked at, as there may be no server to stop.
void WineProgram::StopWine() const {
  const std::vector<std::string> environment = Environment();
  testsupport::RunCommand({MELVIK_BENCH_WINESERVER, "-k"}, environment, PrefixLimit());
  testsupport::RunCommand({MELVIK_BENCH_WINESERVER, "-w"}, environment, PrefixLimit());
}

void WineProgram::RemovePortLinks() const {
  std::error_code ignored;
  for (int number = 1; number <= kMappedPorts; ++number) {
    // Removing a link that is not there is no error, so ports that were never mapped need no
    // check.
    std::filesystem::remove(PortLink(number), ignored);
  }
}

// Each call replaces the whole file, in the folder that Spawn makes the program's working folder.
void WineProgram::WriteSettings(std::string_view text) const {
  std::ofstream settings(scratch_.Path() / "melvik.ini", std::ios::binary | std::ios::trunc);
  settings << text;
}

bool WineProgram::MapPort(int number, const std::string& device, std::string& error) const {
  std::error_code failure;
  // create_symlink fails on an existing name, so the old link goes first. The second call resets
  // failure, so only its outcome is judged; a link that could not be removed shows there as one
  // that already exists.
  std::filesystem::remove(PortLink(number), failure);
  std::filesystem::create_symlink(device, PortLink(number), failure);
  if (!failure) return true;
  error = "COM" + std::to_string(number) + " -> " + device + ": " + failure.message();
  return false;
}

// Works on a copy, so the built file keeps its symbols. The copy keeps the file name: two programs
// of the same name would overwrite each other in the scratch folder.
std::string WineProgram::StrippedCopy(const std::string& exe, std::string& error) const {
  const std::filesystem::path copy = scratch_.Path() / std::filesystem::path(exe).filename();
  std::error_code failure;
  std::filesystem::copy_file(exe, copy, std::filesystem::copy_options::overwrite_existing, failure);
  if (failure) {
    error = "copying " + exe + ": " + failure.message();
    return {};
  }
  if (std::string_view(MELVIK_BENCH_MINGW_STRIP).empty()) {
    error = "no MinGW strip";
    return {};
  }
  // The zip's binaries are stripped the same way.
  if (!Succeeded(
          testsupport::RunCommand({MELVIK_BENCH_MINGW_STRIP, "--strip-unneeded", copy.string()},
                                  Environment(), PrefixLimit()),
          "stripping " + copy.filename().string(), error)) {
    return {};
  }
  return copy.string();
}

std::unique_ptr<testsupport::ChildProcess> WineProgram::Spawn(
    const std::vector<std::string>& argv) const {
  testsupport::SpawnOptions options;
  options.argv = {MELVIK_BENCH_WINE64};
  options.argv.insert(options.argv.end(), argv.begin(), argv.end());
  options.environment = Environment();
  options.workingDirectory = scratch_.Path().string();
  return std::make_unique<testsupport::ChildProcess>(options);
}

bool WineProgram::StartProgram(std::string& error) {
  // The new process is launched before the assignment destroys an earlier one. Call StopProgram
  // first if the two must not run side by side.
  program_ = Spawn({programPath_});
  if (program_->Started()) return true;
  error = "the Windows program did not start: " + program_->Error();
  return false;
}

pid_t WineProgram::ServerPid() const {
  // The server leaves the command that starts it: it is found by its name and the prefix in
  // its environment, among the processes of this user.
  const std::string prefixEntry = "WINEPREFIX=" + kPrefix.string();
  // If /proc can't be read, error is set, the loop does not run and the result is 0.
  std::error_code error;
  std::filesystem::directory_iterator processes("/proc", error);
  for (std::size_t seen = 0;
       !error && processes != std::filesystem::directory_iterator{} && seen < kMostProcesses;
       processes.increment(error), ++seen) {
    const std::filesystem::path folder = processes->path();
    std::ifstream comm(folder / "comm");
    std::string name;
    // A process that ended since the listing, or an entry of /proc that is no process, gives an
    // empty name and is passed over. So only a numeric folder name reaches stol.
    std::getline(comm, name);
    if (!name.starts_with("wineserver")) continue;
    std::ifstream environ(folder / "environ", std::ios::binary);
    for (std::string entry; std::getline(environ, entry, '\0');) {
      // The whole entry is compared, so the server of a prefix whose path merely begins the same
      // does not match.
      if (entry == prefixEntry) return static_cast<pid_t>(std::stol(folder.filename().string()));
    }
  }
  return 0;
}

pid_t WineProgram::Pid() const { return program_ ? program_->Pid() : 0; }

e2e::Xdotool WineProgram::Keys() const {
  // The program under Wine takes each key a little later than a native one does.
  return e2e::Xdotool(Environment(), {kToolLimit, kWindowLimit, kSearchPause},
                      {"--delay", kKeyDelayMs});
}

std::string WineProgram::FindWindow(std::string_view name) const { return Keys().FindWindow(name); }

testsupport::Outcome WineProgram::Focus(const std::string& window) const {
  return Keys().Focus(window);
}

testsupport::Outcome WineProgram::PressKeys(const std::vector<std::string>& keys) const {
  return Keys().PressKeys(keys);
}

}  // namespace bench
