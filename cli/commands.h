// The two commands of melvik-cli from a parsed command line to the exit code: open the port
// as the window does, run, close, and report on stdout (and stderr).
#pragma once

#include "cli_options.h"

namespace cli {

int RunLinkCommand(const CliOptions& options);
int RunScaleCommand(const CliOptions& options);

}  // namespace cli
