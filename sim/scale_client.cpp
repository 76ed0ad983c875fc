#include "scale_client.h"

#include <algorithm>
#include <utility>

#include "line_wait.h"

namespace sim {

namespace {
constexpr std::size_t kReadChunk = 256;
constexpr int kReadsPerWake = 16;
}  // namespace

std::string ValidateScaleClientConfig(const ScaleClientConfig& config) {
  if (config.period.count() <= 0 || config.period > kLongestRequestPeriod) {
    return "the request period must be 1 to 3600000 ms";
  }
  if (config.replyTimeout.count() <= 0 || config.replyTimeout > kLongestRequestPeriod) {
    return "the reply time-out must be 1 to 3600000 ms";
  }
  if (!config.expectWeight.empty() && !ExpectedWeightReply(config.expectWeight)) {
    return "the expected weight must read like 123,456";
  }
  if (config.baud < 0) {
    return "the speed must not be negative";
  }
  return {};
}

ScaleClient::ScaleClient(Endpoint endpoint, ScaleClientConfig config)
    : endpoint_(std::move(endpoint)),
      config_(std::move(config)),
      expected_(config_.expectWeight.empty() ? std::nullopt
                                             : ExpectedWeightReply(config_.expectWeight)),
      log_(config_.wireLogCapacity, config_.trace),
      transmitter_(CharacterTime(config_.baud, config_.format)) {}

ScaleClient::~ScaleClient() { Stop(); }

bool ScaleClient::Start() {
  if (!ValidateScaleClientConfig(config_).empty()) {
    return false;
  }
  return worker_.Start([this] { Run(); });
}

void ScaleClient::Stop() { worker_.Stop(); }

ScaleSummary ScaleClient::SummaryOf(const State& state) {
  ScaleSummary summary = state.counters;
  summary.latency = state.latency.Summarize();
  return summary;
}

ScaleSummary ScaleClient::Summary() const {
  return state_.Read([](const State& state) { return SummaryOf(state); });
}

bool ScaleClient::WaitForSummary(const std::function<bool(const ScaleSummary&)>& predicate,
                                 std::chrono::milliseconds timeout) const {
  return state_.WaitUntil([&](const State& state) { return predicate(SummaryOf(state)); }, timeout);
}

void ScaleClient::Run() {
  UsePreciseTimers();
  const Transmitter::Completion opened = [this](Clock::time_point, Clock::time_point finished) {
    window_ = ReplyWindow{};
    window_.open = true;
    window_.malformed = pendingMalformed_;
    window_.sentAt = finished;
    window_.closesAt = std::min(finished + config_.replyTimeout, nextSend_);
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
      state_.Update([](State& state) { state.counters.lineLost = true; });
      WaitForWake(worker_.WakeFd(), Clock::now() + kLostLineRetry);
      continue;
    }
    now = Clock::now();
    const LineEvents events =
        WaitOnLine(endpoint_.Fd(), wantWritable, worker_.WakeFd(), NextDeadline(now));
    if (events.readable) {
      ReadFromPc();
    }
  }
}

bool ScaleClient::Done() const {
  return config_.count > 0 && sent_ >= config_.count && !window_.open && transmitter_.Idle();
}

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
  pendingMalformed_ = config_.malformedEvery > 0 && sent_ % config_.malformedEvery == 0;
  const WeightRequestBytes request =
      pendingMalformed_ ? MalformedWeightRequest() : wire::kWeightRequest;
  transmitter_.Enqueue(request, now, now, false);
  // Keep to the period's grid; a period that was missed altogether is skipped.
  nextSend_ += config_.period;
  if (nextSend_ < now) {
    nextSend_ = now + config_.period;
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
  std::array<std::uint8_t, kReadChunk> buffer{};
  for (int round = 0; round < kReadsPerWake; ++round) {
    const IoResult io = endpoint_.Read(buffer);
    if (io.status == IoStatus::Lost) {
      state_.Update([](State& state) { state.counters.lineLost = true; });
      WaitForWake(worker_.WakeFd(), Clock::now() + kLostLineRetry);
      return;
    }
    if (io.status != IoStatus::Ok) {
      return;
    }
    const auto arrived = Clock::now();
    const auto chunk = std::span(buffer).first(io.count);
    log_.Record(Direction::FromPc, chunk, arrived);
    if (!window_.open) {
      state_.Update([&](State& state) { state.counters.strayBytes += chunk.size(); });
      continue;
    }
    for (const std::uint8_t byte : chunk) {
      if (window_.received < kReplyCapacity) {
        window_.bytes[window_.received] = byte;
      }
      ++window_.received;
      if (window_.received == wire::kWeightReplyLength) {
        window_.completeAt = arrived;
      }
    }
  }
}

void ScaleClient::JudgeReply() {
  window_.open = false;
  const auto reply = std::span(window_.bytes).first(std::min(window_.received, kReplyCapacity));
  const bool complete = window_.received == wire::kWeightReplyLength;
  const bool matches =
      complete && (expected_ ? std::equal(reply.begin(), reply.end(), expected_->begin())
                             : HasWeightReplyShape(reply));
  state_.Update([&](State& state) {
    ScaleSummary& counters = state.counters;
    if (window_.malformed) {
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
    if (!window_.malformed && window_.completeAt) {
      state.latency.Add(*window_.completeAt - window_.sentAt);
    }
  });
}

}  // namespace sim
