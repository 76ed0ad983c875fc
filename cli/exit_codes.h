// The exit codes of melvik-cli, for scripts.
#pragma once

namespace cli {

constexpr int kExitOk = 0;          // every poll Ok, or the expectation met
constexpr int kExitUsage = 1;       // a bad option or value
constexpr int kExitPortFailed = 2;  // the port did not open
constexpr int kExitRunFailed = 3;   // polls failed, or the expectation was not met

}  // namespace cli
