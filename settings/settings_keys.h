// The section "Params" of the settings file: its keys and their defaults, for the reading and
// for the notes on what the reading passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace settingskeys {

constexpr std::string_view kParamsSection = "Params";
constexpr std::string_view kPortsSection = "Ports";

constexpr std::string_view kSerialPC = "SerialPC";
constexpr std::string_view kSpeedPC = "SpeedPC";
constexpr std::string_view kSerialScale = "SerialScale";
constexpr std::string_view kTimeout = "Timeout";
constexpr std::string_view kWeight = "Weight";

constexpr std::int32_t kDefaultSerialPC = 1;
constexpr std::int32_t kDefaultSpeedPC = 4800;
constexpr std::int32_t kDefaultSerialScale = 1;
constexpr std::int32_t kDefaultTimeoutSeconds = 10;
constexpr std::string_view kDefaultWeight = "000,000";

// The weight is read into a buffer of this size: at most 7 bytes and the terminating zero.
constexpr std::size_t kWeightReadSize = 8;

}  // namespace settingskeys
