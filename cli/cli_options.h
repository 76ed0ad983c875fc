// The command line of melvik-cli:
//   melvik-cli link  (--port COMn | --device PATH) [--speed B] [--register N]
//                    [--rate MS|random|continuous] [--count N | --duration S] [--json]
//                    [--trace] [--expect-ok N]
//   melvik-cli scale (--port COMn | --device PATH) [--weight 012,500] [--timeout S]
//                    [--count N | --duration S] [--json] [--trace] [--expect-requests N]
//   melvik-cli -h | --help | --version
// Options come before or after the command, as "--name value" or "--name=value", each at
// most once and never abbreviated, so that a script stays valid when options are added.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

enum class Command { Link, Scale };

// How often the link test polls: a rate item of the window's rate table.
struct RateChoice {
  int item = 0;       // index into the rate table (linkrate)
  std::string token;  // as given: "300", "random", "continuous"
};

struct CliOptions {
  Command command = Command::Link;
  std::string port;    // "COM3", upper case; empty when a device is given
  std::string device;  // the path given with --device; empty with --port
  std::int32_t speed = 38400;
  int registerNumber = 1;
  RateChoice rate;
  std::optional<std::int64_t> count;            // polls (link) or requests (scale)
  std::optional<std::int64_t> durationSeconds;  // the run's length
  bool json = false;
  bool trace = false;
  std::optional<std::int64_t> expectOk;        // link
  std::string weight = "000,000";              // scale
  std::int32_t timeoutSeconds = 10;            // scale watchdog; 0 never fires
  std::optional<std::int64_t> expectRequests;  // scale: answered requests
};

struct ParsedCommandLine {
  std::optional<CliOptions> options;  // empty on --help, --version or an error
  bool help = false;
  bool version = false;
  std::string error;  // one line naming the option or value at fault
};

// args: the words after the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

// The rate item of the design, 300 ms.
RateChoice DefaultRate();

}  // namespace cli
