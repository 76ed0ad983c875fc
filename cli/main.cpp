// melvik-cli: the link test and the scale answer without a window, for scripts, production
// lines and service reports.
#include <string>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "commands.h"
#include "console.h"
#include "exit_codes.h"
#include "stop_signals.h"
#include "usage_text.h"

// Parses the arguments, answers help, version and errors at once, and otherwise runs the chosen
// command and returns its exit code. Stop handlers and the fine sleep are set up only for a
// command, before its port is opened.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const cli::ParsedCommandLine parsed = cli::ParseCommandLine(args);
  if (parsed.help) {
    cli::WriteText(cli::Stream::Out, cli::UsageText());
    return cli::kExitOk;
  }
  if (parsed.version) {
    cli::WriteText(cli::Stream::Out, cli::VersionText());
    return cli::kExitOk;
  }
  if (!parsed.options) {
    cli::WriteText(cli::Stream::Err, "melvik-cli: " + parsed.error + "\n");
    return cli::kExitUsage;
  }
  cli::InstallStopHandlers();
  cli::RequestFineSleep();
  const int exitCode = parsed.options->command == cli::Command::Link
                           ? cli::RunLinkCommand(*parsed.options)
                           : cli::RunScaleCommand(*parsed.options);
  // Pairs with the request above; the commands return their failures as codes, so a failed open
  // also gets here.
  cli::ReleaseFineSleep();
  return exitCode;
}
