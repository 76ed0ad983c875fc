/*
 * Carries out one command, from the parsed options to the exit code. Both commands take the same
 * path: a PortSelection supplies the opener and the index, the port is opened, a run function
 * fills the report through a ConsoleControl and a ConsoleObserver, and the report goes to stdout
 * as JSON or as a summary. A port that does not open ends the command early with kExitPortFailed.
 * The end time is taken before the results are printed, and the observer is finished first, so
 * that the live line is gone when the summary appears.
 */
#include "commands.h"

#include <memory>
#include <optional>
#include <string>

#include "console.h"
#include "console_run.h"
#include "exit_codes.h"
#include "link_protocol.h"
#include "link_run.h"
#include "port_selection.h"
#include "report_json.h"
#include "scale_run.h"
#include "scale_wire.h"
#include "summary_text.h"
#include "verdict.h"
#include "watchdog_interval.h"

namespace cli {

namespace {

using SystemClock = std::chrono::system_clock;

// A limit that was not given becomes 0, which RunLink reads as unlimited because it tests both
// fields for being above 0.
RunLimit LimitOf(const CliOptions& options) {
  RunLimit limit;
  limit.count = options.count.value_or(0);
  limit.duration = std::chrono::seconds{options.durationSeconds.value_or(0)};
  return limit;
}

// The live line needs a terminal, and stays away from a trace on the same stream.
bool LiveLineWanted(const CliOptions& options) { return !options.trace && IsTerminal(Stream::Err); }

// Call this after the failed open and before another one: the line is built from the opener's last
// error.
void ReportFailure(const PortSelection& selection) {
  WriteText(Stream::Err, selection.FailureLine() + "\n");
}

// The report is large (its histograms), so it lives on the heap.
template <typename Report>
std::unique_ptr<Report> StartedReport() {
  auto report = std::make_unique<Report>();
  // Set before the port is opened, so the report has a start time even when the open fails.
  report->times.started = SystemClock::now();
  return report;
}

}  // namespace

int RunLinkCommand(const CliOptions& options) {
  PortSelection selection(options.port, options.device);
  const LinkDescription description{selection.Description(), options.speed, options.registerNumber,
                                    options.rate.token};
  auto report = StartedReport<LinkReport>();

  serial::COMMTIMEOUTS timeouts;
  serial::DCB dcb;
  serial::PortHandle port = linkwire::OpenLinkPort(selection.Opener(), selection.PortIndex(),
                                                   std::to_string(options.speed), timeouts, dcb);
  if (!port) {
    // As in the window: a Start that cannot open the port counts a port error.
    IncrementCounter(report->counters.PortError);
    report->times.ended = SystemClock::now();
    ReportFailure(selection);
    // The document goes to stdout on failure too, with the failure inside it, while the readable
    // line goes to stderr; a script can parse stdout alone.
    if (options.json) {
      WriteText(Stream::Out, LinkJson(description, *report, selection.Failure()) + "\n");
    }
    return kExitPortFailed;
  }

  LinkRunSettings settings;
  settings.registerNumber = options.registerNumber;
  // The speed comes from the dcb passed to the open, not from the option, because the poll's time
  // bound must match the port as it was set up.
  settings.lineSpeed = dcb.BaudRate;
  settings.rateItem = options.rate.item;
  settings.keepFrames = options.trace;
  settings.limit = LimitOf(options);
  ConsoleControl control;
  // The lambda holds a reference and builds the text at each redraw, so the line shows the current
  // counters; report must outlive observer.
  ConsoleObserver observer(options.trace, LiveLineWanted(options),
                           [&report] { return LinkLiveLine(*report); });
  // RunLink closes the port itself and leaves it null, so there is no close here.
  RunLink(port, settings, control, observer, *report);
  report->times.ended = SystemClock::now();
  observer.Finish();

  WriteText(Stream::Out, options.json ? LinkJson(description, *report, std::nullopt) + "\n"
                                      : LinkSummaryText(description, *report));
  return LinkExitCode(report->counters, options.expectOk);
}

int RunScaleCommand(const CliOptions& options) {
  PortSelection selection(options.port, options.device);
  // The scale line's speed is fixed; read from its line settings as the open reads them.
  serial::DCB line;
  serial::BuildCommDCB(scalewire::kLineSettings, line);
  const ScaleDescription description{selection.Description(),
                                     static_cast<std::int32_t>(line.BaudRate), options.weight,
                                     options.timeoutSeconds};
  auto report = StartedReport<ScaleReport>();

  scalewire::TScalePort port;
  // The open and the run get the same buffer, so it is declared here, where it outlives both
  // calls.
  scalewire::TRequestBuffer requestBuffer{};
  if (!scalewire::OpenScalePort(selection.Opener(), port, selection.PortIndex(), requestBuffer)) {
    report->times.ended = SystemClock::now();
    ReportFailure(selection);
    if (options.json) {
      WriteText(Stream::Out, ScaleJson(description, *report, selection.Failure()) + "\n");
    }
    return kExitPortFailed;
  }

  ScaleRunSettings settings;
  settings.weight = options.weight;
  settings.watchdog = std::chrono::milliseconds{WatchdogIntervalMs(options.timeoutSeconds)};
  settings.keepFrames = options.trace;
  settings.limit = LimitOf(options);
  ConsoleControl control;
  // As for the link test, the observer reads the report while the run is still filling it.
  ConsoleObserver observer(options.trace, LiveLineWanted(options),
                           [&report] { return ScaleLiveLine(*report); });
  RunScale(port, requestBuffer, settings, control, observer, *report);
  report->times.ended = SystemClock::now();
  observer.Finish();

  WriteText(Stream::Out, options.json ? ScaleJson(description, *report, std::nullopt) + "\n"
                                      : ScaleSummaryText(description, *report));
  return ScaleExitCode(*report, options.expectRequests);
}

}  // namespace cli
