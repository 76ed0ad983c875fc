// ecr-sim's command line from arbitrary words (the input split at zero bytes), with and
// without pseudo-terminals: parsing never crashes; it gives exactly one of options, help,
// version or an error; and options that parse name either a pseudo-terminal the system has or
// a device, with a configuration that its role accepts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fuzz_check.h"
#include "fuzz_words.h"
#include "register_simulator.h"
#include "scale_client.h"

namespace {

void CheckParsed(const std::vector<std::string_view>& words, sim::PseudoTerminals terminals) {
  const sim::ParsedCommandLine parsed = sim::ParseCommandLine(words, terminals);
  const int outcomes = static_cast<int>(parsed.options.has_value()) +
                       static_cast<int>(parsed.help) + static_cast<int>(parsed.version) +
                       static_cast<int>(!parsed.error.empty());
  FUZZ_CHECK(outcomes == 1);
  if (!parsed.options) return;
  const sim::ProgramOptions& options = *parsed.options;
  FUZZ_CHECK(options.pty == options.device.empty());
  FUZZ_CHECK(!options.pty || terminals == sim::PseudoTerminals::Offered);
  FUZZ_CHECK(options.DeviceBaud() > 0);
  if (options.role == sim::Role::Register) {
    FUZZ_CHECK(sim::ValidateRegisterConfig(options.registerConfig).empty());
  } else {
    FUZZ_CHECK(sim::ValidateScaleClientConfig(options.scaleConfig).empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> words = fuzzwords::Words(data, size);
  for (const sim::PseudoTerminals terminals :
       std::array{sim::PseudoTerminals::Offered, sim::PseudoTerminals::Absent}) {
    CheckParsed(words, terminals);
  }
  return 0;
}
