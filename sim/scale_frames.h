// The scale protocol from the register's side: the weight request it sends, the malformed
// variant, and the weight reply it expects back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "wire_bytes.h"

namespace sim {

using WeightRequestBytes = std::array<std::uint8_t, wire::kWeightRequest.size()>;
using WeightReplyBytes = std::array<std::uint8_t, wire::kWeightReplyLength>;

// A malformed request differs from the weight request in this one position.
constexpr std::size_t kMalformedPosition = 2;
constexpr std::uint8_t kMalformedValue = 0x03;

WeightRequestBytes MalformedWeightRequest();

// The reply for a weight text of three digits, a comma and three digits ("123,456"):
// the six digits in reverse order, then eleven ASCII '0'. Empty for any other text.
std::optional<WeightReplyBytes> ExpectedWeightReply(std::string_view weightText);

// Seventeen bytes whose last eleven are ASCII '0': the shape of every weight reply.
bool HasWeightReplyShape(std::span<const std::uint8_t> reply);

// The weight a reply carries, as the text "123,456" (the field read back in reverse, a comma
// after the third character); empty when the reply does not have the shape of one.
std::string WeightTextOf(std::span<const std::uint8_t> reply);

}  // namespace sim
