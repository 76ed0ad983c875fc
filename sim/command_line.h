// The command line of ecr-sim: ecr-sim ROLE [options] (--pty | --device PATH), in the manner
// of getopt_long: options before or after the role, "--name value" or "--name=value", "--"
// ends the options, "-h"/"--help" and "--version" win over the rest. Unlike getopt_long, an
// option is never abbreviated (a script stays valid when options are added) and may be given
// only once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "line_format.h"
#include "register_simulator.h"
#include "scale_client.h"

namespace sim {

enum class Role { Register, ScaleClient };

struct ProgramOptions {
  Role role = Role::Register;
  bool pty = false;
  std::string device;  // when not on a pseudo-terminal
  bool trace = false;
  std::optional<int> baud;  // the device speed and the pacing; empty: the role's default, unpaced
  LineFormat format = kRegisterLineFormat;
  RegisterConfig registerConfig;
  ScaleClientConfig scaleConfig;
  // register: the run fails unless the PC acknowledged at least this many polls; 0: no check.
  std::size_t expectPolls = 0;

  // The speed a device is opened at.
  int DeviceBaud() const;
};

struct ParsedCommandLine {
  std::optional<ProgramOptions> options;  // empty on --help, --version or an error
  bool help = false;
  bool version = false;
  std::string error;
};

// Whether the platform offers --pty (line_platform.h: PseudoTerminalsExist()).
enum class PseudoTerminals : std::uint8_t { Offered, Absent };

// args: the words after the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args,
                                   PseudoTerminals pseudoTerminals);

std::string UsageText();
// "ecr-sim 4.01", and a newline.
std::string VersionText();

}  // namespace sim
