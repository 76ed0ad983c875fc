#include <cstddef>

#include "scale_protocol.h"
#include "scale_wire.h"

namespace scalewire {

std::array<std::uint8_t, 6> BuildWeightField(std::string_view weightText) {
  static_assert(kWeightFieldLength == 6);
  std::array<std::uint8_t, kWeightFieldLength> field{};
  field.fill(kFieldPadding);

  // The text without its comma; a text too short to have one is taken whole.
  const bool hasComma = weightText.size() > kCommaPosition;
  const std::size_t length = hasComma ? weightText.size() - 1 : weightText.size();
  const auto at = [&](std::size_t i) {
    return weightText[hasComma && i >= kCommaPosition ? i + 1 : i];
  };

  // Last character first; a longer text than the field holds gives only its last six.
  for (std::size_t i = 0; i < length && i < kWeightFieldLength; ++i) {
    field[i] = static_cast<std::uint8_t>(at(length - 1 - i));
  }
  return field;
}

}  // namespace scalewire
