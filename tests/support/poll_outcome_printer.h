// GoogleTest prints a poll's outcome by its name, so that a failed comparison of outcomes reads
// "NoReply" and "BadReply" rather than two numbers.
#pragma once

#include <ostream>

#include "link_protocol.h"

namespace linkwire {

inline void PrintTo(TPollOutcome outcome, std::ostream* out) {
  switch (outcome) {
    case TPollOutcome::Ok:
      *out << "Ok";
      return;
    case TPollOutcome::PortError:
      *out << "PortError";
      return;
    case TPollOutcome::NoReply:
      *out << "NoReply";
      return;
    case TPollOutcome::BadReply:
      *out << "BadReply";
      return;
    case TPollOutcome::NoBlockEnd:
      *out << "NoBlockEnd";
      return;
    case TPollOutcome::NoChecksum:
      *out << "NoChecksum";
      return;
  }
  *out << "TPollOutcome(" << static_cast<int>(outcome) << ")";
}

}  // namespace linkwire
