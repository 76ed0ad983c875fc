// ecr-sim: the register's end of the cable as a program. The run ends on the user's interrupt
// or when the role is done (run_end.h); the summary is printed on the main thread.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "endpoint.h"
#include "expectations.h"
#include "line_platform.h"
#include "register_simulator.h"
#include "report_text.h"
#include "run_end.h"
#include "scale_client.h"
#include "wall_clock.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// The run itself went through and its summary was printed; only the check of the result failed.
constexpr int kExitExpectationFailed = 3;

// The worker that runs the chosen role; only its summary text and its check differ to the
// program.
class RoleRunner {
 public:
  // main destroys the runner through a pointer to this base, which requires a virtual destructor.
  virtual ~RoleRunner() = default;
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  virtual std::string SummaryText() const = 0;
  // Empty when the run met what the command line expected.
  virtual std::string Shortfall() const = 0;
};

// Fits a role to RoleRunner without the roles sharing a base: Role needs a constructor from
// endpoint and configuration, Start, Stop and Summary. Format is fixed at compile time, while the
// check is a stored function because it carries values from the command line.
template <typename Role, typename Config, typename Summary, auto Format>
class Runner final : public RoleRunner {
 public:
  using Check = std::function<std::string(const Summary&)>;
  Runner(sim::Endpoint endpoint, Config config, Check check)
      : role_(std::move(endpoint), std::move(config)), check_(std::move(check)) {}
  bool Start() override { return role_.Start(); }
  void Stop() override { role_.Stop(); }
  std::string SummaryText() const override { return Format(role_.Summary()); }
  // Takes its own summary, separate from the one in SummaryText; main asks for both after Stop, so
  // that they describe the same finished run.
  std::string Shortfall() const override { return check_(role_.Summary()); }

 private:
  Role role_;
  Check check_;
};

using RegisterRunner = Runner<sim::RegisterSimulator, sim::RegisterConfig, sim::RegisterSummary,
                              &sim::FormatRegisterSummary>;
using ScaleRunner =
    Runner<sim::ScaleClient, sim::ScaleClientConfig, sim::ScaleSummary, &sim::FormatScaleSummary>;

// Each line carries the wall-clock time, taken as the start's plus the steady time since, so
// that the lines keep their order even if the system clock is set meanwhile.
sim::WireSink TraceSink(sim::Clock::time_point start) {
  const auto wallStart = std::chrono::system_clock::now();
  // Read once, so a change of the local offset during the run does not shift the times in the
  // trace.
  const auto utcOffset = sim::LocalUtcOffset(wallStart);
  // Everything is captured by value, because the sink is called long after this function has
  // returned.
  return [start, wallStart, utcOffset](sim::Clock::time_point time, sim::Direction direction,
                                       std::span<const std::uint8_t> bytes) {
    const auto sinceStart = time - start;
    // The two clocks may tick in different units, so the conversion has to be explicit; it loses
    // at most a fraction of a system clock tick.
    const auto wall =
        wallStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceStart);
    // The line is completed with its newline first and written in one call, so that its parts stay
    // together.
    const std::string line =
        sim::FormatTraceLine(sim::FormatWallClock(wall, utcOffset), sinceStart, direction, bytes) +
        "\n";
    std::fputs(line.c_str(), stderr);
  };
}

}  // namespace

int main(int argc, char** argv) {
  // The views point into argv, which lasts until the program ends.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const sim::ParsedCommandLine parsed =
      sim::ParseCommandLine(args, sim::PseudoTerminalsExist() ? sim::PseudoTerminals::Offered
                                                              : sim::PseudoTerminals::Absent);
  if (parsed.help) {
    std::fputs(sim::UsageText().c_str(), stdout);
    return kExitOk;
  }
  if (parsed.version) {
    std::fputs(sim::VersionText().c_str(), stdout);
    return kExitOk;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "ecr-sim: %s\nTry 'ecr-sim --help'.\n", parsed.error.c_str());
    return kExitUsage;
  }
  // A copy that can be changed: the role's configuration gets its trace and callback below and is
  // then moved into the runner.
  sim::ProgramOptions options = *parsed.options;

  std::string installError;
  // Stands before the runner for two reasons: the onFinished callbacks refer to runEnd, and locals
  // are destroyed in reverse order, so runEnd outlives the runner that may call it.
  const std::unique_ptr<sim::RunEnd> runEnd = sim::RunEnd::Install(installError);
  if (!runEnd) {
    std::fprintf(stderr, "ecr-sim: %s\n", installError.c_str());
    return kExitFailure;
  }

  // A pseudo-terminal is opened without speed and format; there --baud acts through the pacing in
  // the role's configuration.
  sim::EndpointResult opened =
      options.pty ? sim::Endpoint::OpenPseudoTerminal()
                  : sim::Endpoint::OpenDevice(options.device, options.DeviceBaud(), options.format);
  if (!opened.endpoint) {
    std::fprintf(stderr, "ecr-sim: %s\n", opened.error.c_str());
    return kExitFailure;
  }
  // A script reads the path from here to know what to open. Output to a pipe is buffered, so
  // without the flush the path would not arrive while the run waits for its peer.
  if (options.pty) {
    std::printf("%s\n", opened.endpoint->PeerPath().c_str());
    std::fflush(stdout);
  }

  const auto start = sim::Clock::now();
  const sim::WireSink trace = options.trace ? TraceSink(start) : sim::WireSink{};
  std::unique_ptr<RoleRunner> runner;
  if (options.role == sim::Role::Register) {
    options.registerConfig.trace = trace;
    options.registerConfig.wireLogCapacity = 0;  // the program keeps no log; --trace prints it
    // The same number ends the run and is checked afterwards, so a run that an interrupt ends
    // earlier is reported as falling short.
    options.registerConfig.finishAfterAcknowledgements = options.expectPolls;
    options.registerConfig.onFinished = [&runEnd] { runEnd->Finish(); };
    runner = std::make_unique<RegisterRunner>(
        std::move(*opened.endpoint), std::move(options.registerConfig),
        [expectPolls = options.expectPolls](const sim::RegisterSummary& summary) {
          return sim::CheckRegisterRun(summary, expectPolls);
        });
  } else {
    options.scaleConfig.trace = trace;
    options.scaleConfig.wireLogCapacity = 0;
    options.scaleConfig.onFinished = [&runEnd] { runEnd->Finish(); };
    // The check needs the configuration after the run, but the original is moved away in the same
    // call that builds the closure, where the order of the arguments is not fixed. Hence a
    // separate copy.
    const sim::ScaleClientConfig checked = options.scaleConfig;
    runner =
        std::make_unique<ScaleRunner>(std::move(*opened.endpoint), std::move(options.scaleConfig),
                                      [checked](const sim::ScaleSummary& summary) {
                                        return sim::CheckScaleRun(summary, checked);
                                      });
  }
  if (!runner->Start()) {
    std::fputs("ecr-sim: the simulator did not start\n", stderr);
    return kExitFailure;
  }
  // Blocks until the interrupt or a role's Finish. Stop has to come before the summary, so that
  // the worker no longer changes the figures.
  runEnd->Wait();
  runner->Stop();
  std::fputs(runner->SummaryText().c_str(), stdout);
  // Flushed before the shortfall goes to stderr, so that the summary comes first when both streams
  // end in the same place.
  std::fflush(stdout);
  if (const std::string shortfall = runner->Shortfall(); !shortfall.empty()) {
    std::fprintf(stderr, "ecr-sim: %s\n", shortfall.c_str());
    return kExitExpectationFailed;
  }
  return kExitOk;
}
