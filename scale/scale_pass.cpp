#include <algorithm>
#include <span>

#include "scale_protocol.h"
#include "scale_wire.h"

namespace scalewire {

TScalePassOutcome ServeScalePass(serial::Port& port, TRequestBuffer& requestBuffer,
                                 std::string_view weightText,
                                 const std::function<void()>& OnFirstByte) {
  const std::span<std::uint8_t> request(requestBuffer.data(), kRequestLength);

  // Only the count decides here, not the call's success.
  if (port.Read(request.first(kFirstReadLength)).count == 0) {
    return TScalePassOutcome::NoRequest;
  }
  if (OnFirstByte) {
    OnFirstByte();
  }
  // Positions that get no byte within the time-out keep what they held before.
  if (!port.Read(request.subspan(kFirstReadLength, kSecondReadLength)).ok) {
    return TScalePassOutcome::ReadFailed;
  }
  if (!std::equal(request.begin(), request.end(), kWeightRequest.begin())) {
    return TScalePassOutcome::BadRequest;
  }
  const auto field = BuildWeightField(weightText);
  port.Write(field);
  port.Write(kZeroTail);
  return TScalePassOutcome::Answered;
}

}  // namespace scalewire
