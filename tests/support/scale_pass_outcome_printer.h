// GoogleTest prints a scale pass's outcome by its name, so that a failed comparison of outcomes
// reads "Answered" and "BadRequest" rather than two numbers.
#pragma once

#include <ostream>

#include "scale_protocol.h"

namespace scalewire {

inline void PrintTo(TScalePassOutcome outcome, std::ostream* out) {
  switch (outcome) {
    case TScalePassOutcome::NoRequest:
      *out << "NoRequest";
      return;
    case TScalePassOutcome::Answered:
      *out << "Answered";
      return;
    case TScalePassOutcome::BadRequest:
      *out << "BadRequest";
      return;
    case TScalePassOutcome::ReadFailed:
      *out << "ReadFailed";
      return;
  }
  *out << "TScalePassOutcome(" << static_cast<int>(outcome) << ")";
}

}  // namespace scalewire
