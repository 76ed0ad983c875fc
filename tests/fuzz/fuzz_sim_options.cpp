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
#include "register_simulator.h"
#include "scale_client.h"

namespace {

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t end = text.find('\0');
    words.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return words;
}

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
  const std::vector<std::string_view> words =
      Words(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const sim::PseudoTerminals terminals :
       std::array{sim::PseudoTerminals::Offered, sim::PseudoTerminals::Absent}) {
    CheckParsed(words, terminals);
  }
  return 0;
}
