#include "scale_client.h"

#include <algorithm>
#include <utility>

#include "line_timing.h"

namespace sim {

std::string ValidateScaleClientConfig(const ScaleClientConfig& config) {
  if (config.period.count() <= 0 || config.period > kLongestRequestPeriod) {
    return "the request period must be 1 to 3600000 ms";
  }
  if (config.replyTimeout.count() <= 0 || config.replyTimeout > kLongestRequestPeriod) {
    return "the reply time-out must be 1 to 3600000 ms";
  }
  // The constructor uses the same parser, and there a bad text leaves expected_ empty just as no
  // text does, which accepts any weight. This check keeps Start() from running that way.
  if (!config.expectWeight.empty() && !ExpectedWeightReply(config.expectWeight)) {
    return "the expected weight must read like 123,456";
  }
  if (config.burst > 0 && (config.pause.count() <= 0 || config.pause > kLongestRequestPeriod)) {
    return "the pause after each burst must be 1 to 3600000 ms";
  }
  if (config.burst == 0 && config.pause.count() != 0) {
    return "a pause needs a burst length";
  }
  if (config.baud < 0) {
    return "the speed must not be negative";
  }
  return {};
}

ScaleClient::ScaleClient(Endpoint endpoint, ScaleClientConfig config)
    : SimulatorRole(std::move(endpoint), std::move(config)),
      expected_(config_.expectWeight.empty() ? std::nullopt
                                             : ExpectedWeightReply(config_.expectWeight)),
      transmitter_(CharacterTime(config_.baud, config_.format)) {}

void ScaleClient::Run() {
  UsePreciseTimers();
  const Transmitter::Completion opened = [this](Clock::time_point, Clock::time_point finished) {
    window_ = ReplyWindow{};
    window_.open = true;
    window_.malformed = pendingMalformed_;
    window_.sentAt = finished;
    window_.closesAt = finished + config_.replyTimeout;
  };
  nextSend_ = Clock::now();
  bool wantWritable = false;
  while (!worker_.StopRequested()) {
    auto now = Clock::now();
    if (window_.open && now >= window_.closesAt) {
      JudgeReply();
    }
    if (Done()) {
      state_.Update([](State& state) { state.counters.finished = true; });
      if (config_.onFinished) {
        config_.onFinished();
      }
      return;
    }
    if (!window_.open && transmitter_.Idle() && now >= nextSend_ &&
        (config_.count == 0 || sent_ < config_.count)) {
      SendRequest(now);
    }
    const PumpResult pumped = transmitter_.Pump(endpoint_, log_, Clock::now(), opened);
    wantWritable = pumped.wantWritable;
    if (pumped.lost) {
      RestAfterLoss();
      continue;
    }
    now = Clock::now();
    const LineEvents events = endpoint_.Wait(wantWritable, worker_.Wake(), NextDeadline(now));
    if (events.readable) {
      ReadFromPc();
    }
  }
}

bool ScaleClient::Done() const {
  return config_.count > 0 && sent_ >= config_.count && !window_.open && transmitter_.Idle();
}

// An open window leaves nextSend_ out: with a period of 100 ms and a time-out of 500 ms it passes
// before the window closes, and a deadline in the past would make the loop spin.
Clock::time_point ScaleClient::NextDeadline(Clock::time_point now) const {
  Clock::time_point deadline = now + kLongestWait;
  if (window_.open) {
    deadline = std::min(deadline, window_.closesAt);
  } else if (transmitter_.Idle()) {
    deadline = std::min(deadline, nextSend_);
  }
  if (const auto due = transmitter_.NextDue()) {
    deadline = std::min(deadline, *due);
  }
  return deadline;
}

void ScaleClient::SendRequest(Clock::time_point now) {
  ++sent_;
  // sent_ already includes this request, so malformedEvery 3 picks requests 3, 6 and 9.
  pendingMalformed_ = config_.malformedEvery > 0 && sent_ % config_.malformedEvery == 0;
  const WeightRequestBytes request =
      pendingMalformed_ ? MalformedWeightRequest() : wire::kWeightRequest;
  transmitter_.Enqueue(request, now, now, false);
  const bool burstEnds = config_.burst > 0 && sent_ % config_.burst == 0;
  const std::chrono::milliseconds gap = burstEnds ? config_.pause : config_.period;
  // Keep to the grid; a time that was missed altogether (a reply window outlasted it) is
  // skipped.
  nextSend_ += gap;
  // With nextSend_ at 5000 and a gap of 1000, a send at 5003 puts the next at 6000. A send at 7200
  // finds 6000 already past and moves on to 8200.
  if (nextSend_ < now) {
    nextSend_ = now + gap;
  }
  const bool malformed = pendingMalformed_;
  state_.Update([&](State& state) {
    ++state.counters.requests;
    if (malformed) {
      ++state.counters.malformedRequests;
    }
  });
}

void ScaleClient::ReadFromPc() {
  ReadFromLine([this](std::span<const std::uint8_t> chunk, Clock::time_point arrived) {
    if (!window_.open) {
      state_.Update([&](State& state) { state.counters.strayBytes += chunk.size(); });
      return;
    }
    for (const std::uint8_t byte : chunk) {
      // Counting goes on when the array is full: of 70 bytes 64 are kept, but received says 70.
      if (window_.received < kReplyCapacity) {
        window_.bytes[window_.received] = byte;
      }
      ++window_.received;
      if (window_.received == wire::kWeightReplyLength) {
        window_.completeAt = arrived;
      }
    }
  });
}

// Runs only at the time-out, even when 17 bytes came early, so that an 18th byte still makes the
// reply wrong.
void ScaleClient::JudgeReply() {
  window_.open = false;
  // Whatever of the request the PC has not read by now it would answer too late: a real line
  // would have lost it, a pseudo-terminal would hand it to a PC that opens the port later.
  const bool unread = endpoint_.DiscardUnreadByPeer() > 0;
  const auto reply = std::span(window_.bytes).first(std::min(window_.received, kReplyCapacity));
  const bool complete = window_.received == wire::kWeightReplyLength;
  // The length test must come first: std::equal reads as many expected bytes as the reply has, and
  // expected_ holds only 17.
  const bool matches =
      complete && (expected_ ? std::equal(reply.begin(), reply.end(), expected_->begin())
                             : HasWeightReplyShape(reply));
  state_.Update([&](State& state) {
    ScaleSummary& counters = state.counters;
    // Tested first, or the silence after a malformed request that nobody read would count as
    // right.
    if (unread && window_.received == 0) {
      ++counters.unread;
    } else if (window_.malformed) {
      if (window_.received == 0) {
        ++counters.right;
        ++counters.silentOnMalformed;
      } else {
        ++counters.wrong;
      }
    } else if (window_.received == 0) {
      ++counters.missing;
    } else if (matches) {
      ++counters.right;
    } else {
      ++counters.wrong;
    }
    if (window_.received > 0) {
      counters.lastReply.assign(reply.begin(), reply.end());
    }
    // completeAt depends on the number of bytes, not their values, so a wrong reply of 17 bytes or
    // more also gives a sample.
    if (!window_.malformed && window_.completeAt) {
      state.latency.Add(*window_.completeAt - window_.sentAt);
    }
  });
}

}  // namespace sim
