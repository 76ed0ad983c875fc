// What a run of melvik-cli found, and what it was asked to do: the material of the summary,
// the live line and the JSON document.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "duration_stats.h"
#include "link_counters.h"
#include "serial_port.h"

namespace cli {

// The port as the command line named it and the device it stands for.
struct PortDescription {
  std::string port;    // "COM3"; empty when a device was given
  std::string device;  // the device path; for --port what the port map gives
};

struct LinkDescription {
  PortDescription line;
  std::int32_t speed = 0;
  int registerNumber = 0;
  std::string rate;  // as given to --rate
};

struct ScaleDescription {
  PortDescription line;
  std::int32_t speed = 0;
  std::string weight;
  std::int32_t timeoutSeconds = 0;
};

// Why the port did not open, in the words that the window's tooltip uses.
struct OpenFailure {
  serial::PortError error;
  std::string advice;  // Russian
};

struct RunTimes {
  std::chrono::system_clock::time_point started;
  std::chrono::system_clock::time_point ended;
};

struct LinkReport {
  TLinkCounters counters;
  std::optional<std::string> lastId;  // Windows-1251 bytes of the last Ok poll
  DurationStats period;               // from one poll's start to the next one's
  DurationStats reply;                // Ok polls: request's last byte to the reply's last byte
  RunTimes times;
};

struct ScaleReport {
  std::int64_t answered = 0;
  std::int64_t malformed = 0;  // requests not recognised, or whose further read failed
  std::int64_t silences = 0;   // watchdog periods without a byte from the register
  DurationStats reply;         // request's last byte to the reply's last byte
  RunTimes times;
};

}  // namespace cli
