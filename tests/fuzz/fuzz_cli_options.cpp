// melvik-cli's command line from arbitrary words (the input split at zero bytes): parsing never
// crashes; it gives exactly one of options, help, version or an error; and options
// that parse name one port or one device, a listed speed, a register and a weight in range,
// and never both a count and a duration.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "com_port.h"
#include "fuzz_check.h"
#include "fuzz_words.h"
#include "link_selection.h"

namespace {

constexpr int kHighestRegister = 16;
constexpr std::size_t kWeightLength = 7;

void CheckOptions(const cli::CliOptions& options) {
  FUZZ_CHECK(options.port.empty() != options.device.empty());
  if (!options.port.empty()) FUZZ_CHECK(serial::ComPortNumber(options.port).has_value());
  FUZZ_CHECK(linkselect::SpeedItemIndex(options.speed).has_value());
  FUZZ_CHECK(options.registerNumber >= 0 && options.registerNumber <= kHighestRegister);
  FUZZ_CHECK(!(options.count && options.durationSeconds));
  if (options.count) FUZZ_CHECK(*options.count >= 1);
  if (options.durationSeconds) FUZZ_CHECK(*options.durationSeconds >= 1);
  FUZZ_CHECK(options.timeoutSeconds >= 0);
  FUZZ_CHECK(options.weight.size() == kWeightLength && options.weight[3] == ',');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> words = fuzzwords::Words(data, size);
  const cli::ParsedCommandLine parsed = cli::ParseCommandLine(words);

  const int outcomes = static_cast<int>(parsed.options.has_value()) +
                       static_cast<int>(parsed.help) + static_cast<int>(parsed.version) +
                       static_cast<int>(!parsed.error.empty());
  FUZZ_CHECK(outcomes == 1);
  if (parsed.options) CheckOptions(*parsed.options);
  return 0;
}
