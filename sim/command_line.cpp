/*
 * Turns the words of the command line into checked ProgramOptions, driven by a table whose rows
 * hold an option's name, the roles it belongs to, whether it takes a value and a function that
 * applies it. ParseCommandLine works in two passes: the first collects the role word and the
 * options as given, the second applies them once the role, and with it the default line format, is
 * known. Checks that span several options follow, then Distribute copies the line settings into
 * both role configurations and the chosen role's own validation has the last word. An error ends
 * the parse at once and comes back as text in the result.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <vector>

#include "line_platform.h"

namespace sim {

namespace {

constexpr long long kLongestMs = 3'600'000;
constexpr long long kHighestBaud = 4'000'000;
// The counts are stored as std::size_t but bounded by int, so the casts in the table keep the
// value even where std::size_t has 32 bits.
constexpr long long kLargestCount = std::numeric_limits<int>::max();

enum class Roles { Both, Register, Scale };

struct Option {
  std::string_view name;
  Roles roles;
  // Decides whether the following word is consumed as the value. When false, "--pty=x" is an error
  // and apply gets an empty value.
  bool takesValue;
  // Applies the value; returns an error text or empty.
  std::string (*apply)(std::string_view value, ProgramOptions& options);
};

// The whole text must be the number: std::from_chars accepts neither leading blanks nor a plus
// sign, and the comparison with the end refuses a tail, so "", " 12", "+12" and "12x" all give
// nullopt. A number too large for long long is reported as an error and does not wrap.
std::optional<long long> Number(std::string_view text, long long lowest, long long highest) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}

std::string Range(std::string_view name, long long lowest, long long highest) {
  return std::string(name) + " takes a whole number from " + std::to_string(lowest) + " to " +
         std::to_string(highest);
}

// Applies a whole number in [lowest, highest] to a member through set.
template <long long Lowest, long long Highest, typename Set>
std::string WithNumber(std::string_view name, std::string_view value, Set set) {
  // set runs only for a number in range, so after an error the member still has its earlier value.
  // The narrowing casts in the callers' lambdas rely on these bounds.
  const auto number = Number(value, Lowest, Highest);
  if (!number) {
    return Range(name, Lowest, Highest);
  }
  set(*number);
  return {};
}

using std::chrono::milliseconds;

// The size has to follow the rows: one row too many does not compile, one too few leaves an Option
// with an empty name and a null apply. A row's index is also its index in the seen flags of
// ParseCommandLine.
constexpr std::array<Option, 19> kOptions = {{
    {"--pty", Roles::Both, false,
     [](std::string_view, ProgramOptions& o) {
       o.pty = true;
       return std::string{};
     }},
    {"--device", Roles::Both, true,
     [](std::string_view v, ProgramOptions& o) {
       // An empty path, as from "--device=", has to be refused here, because ParseCommandLine
       // later reads an empty device as "--device was not given".
       o.device = std::string(v);
       return v.empty() ? std::string("--device takes a path") : std::string{};
     }},
    {"--trace", Roles::Both, false,
     [](std::string_view, ProgramOptions& o) {
       o.trace = true;
       return std::string{};
     }},
    {"--baud", Roles::Both, true,
     [](std::string_view v, ProgramOptions& o) {
       // baud stays empty without this option, which is how DeviceBaud knows to use the role's
       // default and Distribute to set no pacing.
       return WithNumber<1, kHighestBaud>("--baud", v,
                                          [&](long long n) { o.baud = static_cast<int>(n); });
     }},
    {"--format", Roles::Both, true,
     [](std::string_view v, ProgramOptions& o) {
       const auto format = ParseLineFormat(v);
       if (!format) {
         return std::string("--format takes data bits, parity and stop bits, as in 8N2");
       }
       // Replaces the role's default format, which ParseCommandLine has set before any option is
       // applied.
       o.format = *format;
       return std::string{};
     }},
    {"--id", Roles::Register, true,
     [](std::string_view v, ProgramOptions& o) {
       o.registerConfig.identification = std::string(v);
       return std::string{};
     }},
    {"--extra", Roles::Register, true,
     [](std::string_view v, ProgramOptions& o) {
       o.registerConfig.extra = std::string(v);
       return std::string{};
     }},
    {"--number", Roles::Register, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<0, kHighestRegisterNumber>(
           "--number", v, [&](long long n) { o.registerConfig.number = static_cast<int>(n); });
     }},
    {"--delay", Roles::Register, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<0, kLongestReplyDelay.count()>(
           "--delay", v, [&](long long n) { o.registerConfig.delay = milliseconds{n}; });
     }},
    {"--fault", Roles::Register, true,
     [](std::string_view v, ProgramOptions& o) {
       const auto choice = ParseFaultChoice(v);
       if (!choice) {
         return "--fault takes one of " + std::string(FaultNames());
       }
       o.registerConfig.fault = *choice;
       return std::string{};
     }},
    {"--seed", Roles::Register, true,
     [](std::string_view v, ProgramOptions& o) {
       // The range is checked in long long before the cast to 32 bits, so 4294967296 is refused
       // and does not turn into seed 0.
       return WithNumber<0, std::numeric_limits<std::uint32_t>::max()>(
           "--seed", v,
           [&](long long n) { o.registerConfig.seed = static_cast<std::uint32_t>(n); });
     }},
    {"--period", Roles::Scale, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<1, kLongestMs>(
           "--period", v, [&](long long n) { o.scaleConfig.period = milliseconds{n}; });
     }},
    {"--malformed", Roles::Scale, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<1, kLargestCount>("--malformed", v, [&](long long n) {
         o.scaleConfig.malformedEvery = static_cast<std::size_t>(n);
       });
     }},
    {"--expect-weight", Roles::Scale, true,
     [](std::string_view v, ProgramOptions& o) {
       // The reply serves here only as a test of the text; the configuration keeps the weight as
       // it was written.
       if (!ExpectedWeightReply(v)) {
         return std::string("--expect-weight takes a weight like 123,456");
       }
       o.scaleConfig.expectWeight = std::string(v);
       return std::string{};
     }},
    {"--count", Roles::Scale, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<1, kLargestCount>(
           "--count", v, [&](long long n) { o.scaleConfig.count = static_cast<std::size_t>(n); });
     }},
    {"--timeout", Roles::Scale, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<1, kLongestMs>(
           "--timeout", v, [&](long long n) { o.scaleConfig.replyTimeout = milliseconds{n}; });
     }},
    {"--burst", Roles::Scale, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<1, kLargestCount>(
           "--burst", v, [&](long long n) { o.scaleConfig.burst = static_cast<std::size_t>(n); });
     }},
    {"--pause", Roles::Scale, true,
     [](std::string_view v, ProgramOptions& o) {
       return WithNumber<1, kLongestMs>(
           "--pause", v, [&](long long n) { o.scaleConfig.pause = milliseconds{n}; });
     }},
    {"--expect-polls", Roles::Register, true,
     [](std::string_view v, ProgramOptions& o) {
       // The lowest value is 1, since an expectPolls of 0 means that nothing is checked.
       return WithNumber<1, kLargestCount>(
           "--expect-polls", v, [&](long long n) { o.expectPolls = static_cast<std::size_t>(n); });
     }},
}};

// For an option of one role the two comparisons agree exactly when the roles match: Scale with
// ScaleClient is false == false, so allowed, and Scale with Register is false == true, so refused.
// This holds for two roles; a third one would be let through for every Scale option.
bool AllowedFor(Roles roles, Role role) {
  return roles == Roles::Both || (roles == Roles::Register) == (role == Role::Register);
}

ParsedCommandLine Failure(std::string error) {
  return {std::nullopt, false, false, std::move(error)};
}

// An option as the command line gave it, applied once the role is known.
struct GivenOption {
  // Points into kOptions, which lasts as long as the program.
  const Option* option = nullptr;
  // A view into the caller's words, empty for an option without a value and also for "--name=".
  std::string_view value;
};

// The same text as kLongPrefix, but compared with a whole word, not with its start.
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kLongPrefix = "--";
constexpr std::string_view kShortHelp = "-h";
constexpr std::string_view kLongHelp = "--help";
constexpr std::string_view kVersion = "--version";

// Hands the line settings to the role that runs.
void Distribute(ProgramOptions& options) {
  // Pacing exists only on a pseudo-terminal: "--pty --baud 9600" gives 9600 and "--pty" alone 0.
  // With a device it is 0 even when --baud is given, as the speed then goes to the port through
  // DeviceBaud.
  const int pacing = options.pty ? options.baud.value_or(0) : 0;
  options.registerConfig.baud = pacing;
  options.registerConfig.format = options.format;
  options.scaleConfig.baud = pacing;
  options.scaleConfig.format = options.format;
}

}  // namespace

int ProgramOptions::DeviceBaud() const {
  return baud.value_or(role == Role::Register ? kRegisterDefaultBaud : kScaleDefaultBaud);
}

// On return exactly one outcome is set: the options, help, version or a non-empty error. Faults
// found while collecting the words come first, then those of the role, then bad values, then bad
// combinations, so "--baud x --bogus" reports the unknown option and not the number.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args,
                                   PseudoTerminals pseudoTerminals) {
  std::optional<std::string_view> roleWord;
  std::vector<GivenOption> given;
  std::array<bool, kOptions.size()> seen{};
  bool optionsEnded = false;
  // Help is searched before anything is parsed, so it wins over errors in earlier words and even
  // over its place as a value: "--id -h" shows the help.
  const auto optionsEnd = std::find(args.begin(), args.end(), kEndOfOptions);
  if (std::find_if(args.begin(), optionsEnd, [](std::string_view word) {
        return word == kShortHelp || word == kLongHelp;
      }) != optionsEnd) {
    return {std::nullopt, true, false, {}};
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (!optionsEnded && word == kVersion) {
      return {std::nullopt, false, true, {}};
    }
    // Only the first "--" is the marker; a second one is taken as a role word like any other word
    // behind it.
    if (!optionsEnded && word == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    // The role word is only stored here and compared with the known roles after the loop. Behind
    // "--" even a word with a leading dash counts as one.
    if (optionsEnded || word.empty() || word.front() != '-') {
      if (roleWord) {
        return Failure("one role only: " + std::string(*roleWord) + " or " + std::string(word));
      }
      roleWord = word;
      continue;
    }
    // Words with a single dash, such as "-" or "-x", end here, so only long names are looked up in
    // the table.
    if (!word.starts_with(kLongPrefix)) {
      return Failure("unknown option " + std::string(word));
    }
    const std::size_t equals = word.find('=');
    // Without '=' the position is npos and the name is the whole word. The split is at the first
    // '=', so "--id=a=b" gives the value "a=b".
    const std::string_view name = word.substr(0, equals);
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const Option& o) { return o.name == name; });
    if (option == kOptions.end()) {
      return Failure("unknown option " + std::string(name));
    }
    const auto index = static_cast<std::size_t>(option - kOptions.begin());
    // The flag belongs to the table row, so "--baud 9600 --baud=4800" is caught although the
    // spellings differ.
    if (seen[index]) {
      return Failure(std::string(name) + " is given twice");
    }
    seen[index] = true;
    GivenOption entry{&*option, {}};
    if (equals != std::string_view::npos) {
      if (!option->takesValue) {
        return Failure(std::string(name) + " takes no value");
      }
      entry.value = word.substr(equals + 1);
    } else if (option->takesValue) {
      if (i + 1 >= args.size()) {
        return Failure(std::string(name) + " needs a value");
      }
      // The next word is taken as it stands, even with a leading dash: "--id --pty" sets the
      // identification to "--pty". Advancing i keeps the loop from parsing it again.
      entry.value = args[++i];
    }
    given.push_back(entry);
  }

  if (!roleWord) {
    return Failure("a role is needed: register or scale-client");
  }
  ProgramOptions options;
  // The role's format has to be in place before the options are applied, or it would overwrite the
  // one from --format.
  if (*roleWord == "register") {
    options.role = Role::Register;
    options.format = kRegisterLineFormat;
  } else if (*roleWord == "scale-client") {
    options.role = Role::ScaleClient;
    options.format = kScaleLineFormat;
  } else {
    return Failure("unknown role " + std::string(*roleWord) + ": register or scale-client");
  }
  for (const GivenOption& entry : given) {
    // Can be tested only now, as the role may stand behind its options: "--period 5 register"
    // passes the first loop and is refused here.
    if (!AllowedFor(entry.option->roles, options.role)) {
      return Failure(std::string(entry.option->name) + " is not an option of " +
                     std::string(*roleWord));
    }
    if (std::string error = entry.option->apply(entry.value, options); !error.empty()) {
      return Failure(std::move(error));
    }
  }
  // Tested before the either-or rule, so that --pty gets this hint whether or not --device was
  // given too.
  if (options.pty && pseudoTerminals == PseudoTerminals::Absent) {
    return Failure("--pty: this system has no pseudo-terminals; give --device COMn");
  }
  // Both sides true means that both were given, both false that neither was; exactly one of the
  // two passes.
  if (options.pty == !options.device.empty()) {
    return Failure("give either --pty or --device PATH");
  }
  // Comes before the validation, so that the configuration is complete when it is checked. Only
  // the chosen role's configuration is validated; options of the other role have already been
  // refused.
  Distribute(options);
  const std::string invalid = options.role == Role::Register
                                  ? ValidateRegisterConfig(options.registerConfig)
                                  : ValidateScaleClientConfig(options.scaleConfig);
  if (!invalid.empty()) {
    return Failure(invalid);
  }
  return {std::move(options), false, false, {}};
}

// The defaults and fault modes are written out here and not taken from the constants or the table,
// so a changed default or a new option has to be entered here as well.
std::string UsageText() {
  return std::string(UsageLine()) +
         "       ecr-sim -h | --help | --version\n"
         "\n"
         "The cash register's end of the serial cable, for testing the service tool.\n"
         "Options take their value as --name VALUE or --name=VALUE, each at most once.\n"
         "\n"
         "Roles:\n"
         "  register       answers the PC's link polls like a network adapter\n"
         "  scale-client   sends weight requests to the PC as the scale, checks replies\n"
         "\n"
         "Line:\n" +
         std::string(LineUsage()) +
         "  --baud B         line speed; on a pseudo-terminal, write each byte when a line\n"
         "                   at B would deliver it (default: at once; device 38400 for\n"
         "                   register, 4800 for scale-client)\n"
         "  --format DPS     data bits, parity N/E/O, stop bits (register 8N2, scale 8E2)\n"
         "  --trace          hex trace of both directions on stderr, each line with the\n"
         "                   local time (ISO 8601, milliseconds) and the time since start\n"
         "\n"
         "register:\n"
         "  --id TEXT        identification number (default 123456)\n"
         "  --extra TEXT     further data bytes behind the identification number\n"
         "  --number N       answer only register number N (default: every number)\n"
         "  --delay MS       wait before each reply\n"
         "  --fault MODE     none|silent|bad-start|no-cr|no-checksum|trailing|ff-noise|\n"
         "                   endless|random\n"
         "  --seed S         seed of the random fault mix (default 1)\n"
         "  --expect-polls N end the run as soon as the PC has acknowledged N polls; a run\n"
         "                   that ends before fails\n"
         "\n"
         "scale-client:\n"
         "  --period MS      time between weight requests (default 1000); a reply still\n"
         "                   awaited holds the next request back\n"
         "  --timeout MS     time a reply may take (default 500); a request the PC has not\n"
         "                   read by then is taken off the line, as a real line loses it\n"
         "  --burst N        after every N requests, stay silent for --pause MS (both or\n"
         "  --pause MS       neither), so that the PC's watchdog goes off\n"
         "  --malformed N    make every Nth request malformed\n"
         "  --expect-weight W  every reply must carry weight W, as in 123,456; the run\n"
         "                   fails on a wrong or missing reply, or with no right one\n"
         "  --count N        stop after N requests (default: until a signal)\n"
         "\n" +
         std::string(EndOfRunUsage()) +
         "Exit status: 0 done, 1 the line did not open, 2 wrong command line,\n"
         "3 an --expect-polls or --expect-weight check failed.\n";
}

// MELVIK_VERSION has to be a string literal, since it is joined to its neighbours by literal
// concatenation.
std::string VersionText() { return "ecr-sim " MELVIK_VERSION "\n"; }

}  // namespace sim
