// The command line of ecr-sim: ecr-sim ROLE [options] (--pty | --device PATH).
#pragma once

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

  // The speed a device is opened at.
  int DeviceBaud() const;
};

struct ParsedCommandLine {
  std::optional<ProgramOptions> options;  // empty on --help or an error
  bool help = false;
  std::string error;
};

// args: the words after the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string UsageText();

}  // namespace sim
