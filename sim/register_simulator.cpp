#include "register_simulator.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "line_timing.h"
#include "wire_bytes.h"

namespace sim {

namespace {

// The final count after Stop(): until the line has been quiet this long, at most the limit.
constexpr auto kDrainQuiet = std::chrono::milliseconds{5};
constexpr auto kDrainLimit = std::chrono::milliseconds{50};

std::vector<std::uint8_t> DataBlock(const RegisterConfig& config) {
  std::vector<std::uint8_t> data(config.identification.begin(), config.identification.end());
  data.insert(data.end(), config.extra.begin(), config.extra.end());
  return data;
}

bool HasBlockEnd(const std::string& text) {
  return text.find(static_cast<char>(wire::kCarriageReturn)) != std::string::npos;
}

}  // namespace

std::string ValidateRegisterConfig(const RegisterConfig& config) {
  if (HasBlockEnd(config.identification) || HasBlockEnd(config.extra)) {
    return "the data block cannot hold CR (0x0D): it ends the block";
  }
  if (config.number && (*config.number < 0 || *config.number > kHighestRegisterNumber)) {
    return "the register number must be 0 to 99";
  }
  if (config.delay.count() < 0 || config.delay > kLongestReplyDelay) {
    return "the reply delay must be 0 to 60000 ms";
  }
  if (config.baud < 0) {
    return "the speed must not be negative";
  }
  return {};
}

std::size_t RegisterSummary::FaultsInjected() const {
  return std::accumulate(replies.begin() + 1, replies.end(), std::size_t{0});
}

RegisterSimulator::RegisterSimulator(Endpoint endpoint, RegisterConfig config)
    : SimulatorRole(std::move(endpoint), std::move(config)),
      data_(DataBlock(config_)),
      transmitter_(CharacterTime(config_.baud, config_.format)),
      generator_(config_.seed) {}

void RegisterSimulator::Run() {
  UsePreciseTimers();
  draining_ = false;
  const Transmitter::Completion completed = [this](Clock::time_point origin,
                                                   Clock::time_point finished) {
    state_.Update([&](State& state) {
      state.latency.Add(finished - origin);
      ++state.counters.repliesDelivered;
    });
  };
  bool wantWritable = false;
  while (!worker_.StopRequested()) {
    const auto idleUntil = Clock::now() + kLongestWait;
    const auto deadline = std::min(transmitter_.NextDue().value_or(idleUntil), idleUntil);
    const LineEvents events = endpoint_.Wait(wantWritable, worker_.Wake(), deadline);
    if (worker_.StopRequested()) {
      break;
    }
    if (events.readable) {
      ReadFromPc();
    }
    const PumpResult pumped = transmitter_.Pump(endpoint_, log_, Clock::now(), completed);
    wantWritable = pumped.wantWritable;
    if (pumped.lost) {
      RestAfterLoss();
    }
  }
  DrainAfterStop();
}

// Counts what the PC wrote before the stop, so that the summary covers it; nothing is
// answered. Bytes written to a pseudo-terminal reach the master a moment later, hence the
// short quiet gap rather than a single read.
void RegisterSimulator::DrainAfterStop() {
  draining_ = true;
  const auto limit = Clock::now() + kDrainLimit;
  while (Clock::now() < limit &&
         endpoint_.WaitReadable(std::min(limit, Clock::now() + kDrainQuiet))) {
    ReadFromPc();
  }
}

void RegisterSimulator::ReadFromPc() {
  ReadFromLine([this](std::span<const std::uint8_t> chunk, Clock::time_point arrived) {
    for (const std::uint8_t byte : chunk) {
      const RecognizerStep step = recognizer_.Feed(byte);
      if (step.malformedBegan) {
        state_.Update([](State& state) { ++state.counters.malformed; });
      }
      if (step.frame) {
        OnFrame(*step.frame, arrived);
      }
    }
  });
}

void RegisterSimulator::OnFrame(const PcFrame& frame, Clock::time_point arrived) {
  JudgeLastReply(frame.kind);
  if (frame.kind == PcFrameKind::Request || frame.kind == PcFrameKind::Closing) {
    if (transmitter_.CutPending() > 0) {
      state_.Update([](State& state) { ++state.counters.repliesCut; });
    }
  }
  switch (frame.kind) {
    case PcFrameKind::Acknowledgement: {
      std::size_t acknowledged = 0;
      state_.Update([&](State& state) { acknowledged = ++state.counters.acknowledgements; });
      if (acknowledged == config_.finishAfterAcknowledgements && config_.onFinished) {
        config_.onFinished();
      }
      return;
    }
    case PcFrameKind::Closing:
      // A device that the PC lets go drops what it had not read; a pseudo-terminal whose
      // slave the simulator holds keeps it for the PC's next Start.
      if (!endpoint_.IsPseudoTerminal()) {
        strayOnLine_ = 0;
      }
      state_.Update([](State& state) { ++state.counters.closings; });
      return;
    case PcFrameKind::Request:
      break;
  }
  const bool ours = !config_.number || *config_.number == frame.registerNumber;
  const bool heldBack = strayOnLine_ > 0;
  if (heldBack) {
    --strayOnLine_;
  }
  state_.Update([&](State& state) {
    ++state.counters.requests;
    state.counters.lastRequestNumber = frame.registerNumber;
    if (!ours) {
      ++state.counters.requestsForOthers;
    }
    if (heldBack) {
      ++state.counters.repliesHeldBack;
    }
  });
  if (ours && !heldBack && !draining_) {
    Answer(arrived);
  }
}

// The PC acknowledges a reply it read as complete, and writes its next request or the closing
// sequence without one after any other.
void RegisterSimulator::JudgeLastReply(PcFrameKind next) {
  const std::optional<ReplyFault> last = std::exchange(awaitingVerdict_, std::nullopt);
  const bool acknowledged = next == PcFrameKind::Acknowledgement;
  // A reply still going out when the PC moved on came too late for it: nobody's fault.
  const bool delivered = transmitter_.Idle();
  state_.Update([&](State& state) {
    RegisterSummary& counters = state.counters;
    if (!last) {
      counters.acknowledgementsUnasked += acknowledged ? 1 : 0;
    } else if (acknowledged) {
      ++(AcknowledgedByPc(*last) ? counters.acknowledgedGood : counters.acknowledgedFaulty);
    } else if (AcknowledgedByPc(*last) && delivered) {
      ++counters.unacknowledged;
    }
  });
}

void RegisterSimulator::Answer(Clock::time_point arrived) {
  const ReplyFault fault = config_.fault.random ? DrawFault(generator_) : config_.fault.fault;
  BuildReply(fault, data_, reply_);
  const bool queued =
      transmitter_.Enqueue(reply_.bytes, arrived + config_.delay, arrived, reply_.cutByNextFrame);
  if (queued) {
    awaitingVerdict_ = fault;
    strayOnLine_ += reply_.strayBytes;
  }
  state_.Update([&](State& state) {
    ++state.counters.replies[static_cast<std::size_t>(fault)];
    if (!queued) {
      ++state.counters.repliesRefused;
    }
  });
}

}  // namespace sim
