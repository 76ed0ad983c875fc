/*
 * Builds the malformed weight request and converts between a weight text and the reply bytes that
 * carry it. Both directions reverse the digits, so a change to the field layout must be made in
 * both.
 */
#include "scale_frames.h"

#include <algorithm>

namespace sim {

using namespace wire;

WeightRequestBytes MalformedWeightRequest() {
  WeightRequestBytes request = kWeightRequest;
  request[kMalformedPosition] = kMalformedValue;
  return request;
}

std::optional<WeightReplyBytes> ExpectedWeightReply(std::string_view weightText) {
  if (weightText.size() != kWeightTextLength || weightText[kWeightCommaIndex] != ',') {
    return std::nullopt;
  }
  std::string digits(weightText.substr(0, kWeightCommaIndex));
  digits += weightText.substr(kWeightCommaIndex + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  WeightReplyBytes reply{};
  // For "123,456" digits is 123456, so the reply begins with 654321.
  std::copy(digits.rbegin(), digits.rend(), reply.begin());
  std::fill(reply.begin() + kWeightFieldLength, reply.end(), kWeightPadding);
  return reply;
}

bool HasWeightReplyShape(std::span<const std::uint8_t> reply) {
  // The size test comes first, because a shorter span may have no position kWeightFieldLength to
  // start from.
  return reply.size() == kWeightReplyLength &&
         std::all_of(reply.begin() + kWeightFieldLength, reply.end(),
                     [](std::uint8_t byte) { return byte == kWeightPadding; });
}

std::string WeightTextOf(std::span<const std::uint8_t> reply) {
  if (!HasWeightReplyShape(reply)) {
    return {};
  }
  // These reverse iterators cover just the leading field, last byte first.
  std::string text(reply.rend() - kWeightFieldLength, reply.rend());
  text.insert(kWeightCommaIndex, 1, ',');
  return text;
}

}  // namespace sim
