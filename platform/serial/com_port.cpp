/*
 * Converts between port indexes and COM names, and opens a port configured for use. OpenComPort
 * uses the generated name twice, for the opener and as the head of the mode string, then passes
 * the caller's timeouts and dcb records to the opened port.
 */
#include "com_port.h"

#include <cstdint>

namespace serial {

namespace {

constexpr std::string_view kComPrefix = "COM";
constexpr char kFirstDigit = '1';

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// text equals the upper-case prefix, letters of text in either case.
bool MatchesPrefix(std::string_view text, std::string_view upperPrefix) {
  for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
    if (AsciiUpper(text[i]) != upperPrefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string ComPortName(int portIndex) {
  std::string name(kComPrefix);
  name.push_back(static_cast<char>(kFirstDigit + portIndex));
  return name;
}

std::optional<int> ComPortNumber(std::string_view name) {
  // The size test has to come first, because MatchesPrefix indexes text without checking its
  // length.
  if (name.size() != kComPrefix.size() + 1 || !MatchesPrefix(name, kComPrefix)) {
    return std::nullopt;
  }
  const int number = name.back() - '0';
  if (number < kFirstComPort || number > kLastComPort) {
    return std::nullopt;
  }
  return number;
}

PortHandle OpenComPort(PortOpener& opener, int portIndex, std::string_view lineSettings,
                       COMMTIMEOUTS& timeouts, DCB& dcb) {
  timeouts = COMMTIMEOUTS{};
  timeouts.ReadTotalTimeoutConstant = static_cast<std::uint32_t>(kReadTimeout.count());

  const std::string name = ComPortName(portIndex);
  std::string mode = name;
  mode += kModeSeparator;
  mode += lineSettings;

  PortHandle port = opener.Open(name);
  if (!port) {
    return nullptr;
  }
  port->SetQueueSizes(kQueueSize, kQueueSize);
  BuildCommDCB(mode, dcb);
  // This follows the parse because BuildCommDCB leaves dcb untouched when it refuses the mode
  // string; DTR is enabled in either case.
  dcb.fDtrControl = DtrControl::Enable;
  port->SetState(dcb);
  port->SetTimeouts(timeouts);
  return port;
}

}  // namespace serial
