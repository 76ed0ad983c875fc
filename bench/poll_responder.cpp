/*
 * Plays the register on a pseudo-terminal with one worker thread. Bytes read there pass through
 * the frame recognizer, and each complete frame is answered or only counted, by its kind. Counts
 * and first-byte times sit in one observed state, which the other threads read or wait on while
 * the worker goes on. The endpoint has to be open before the worker starts, since the read loop
 * uses it unchecked.
 */
#include "poll_responder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "line_wait.h"
#include "wire_bytes.h"

namespace bench {
namespace {

// Not a limit on a frame: the recognizer keeps its state between reads, so longer input is taken
// over several rounds.
constexpr std::size_t kReadChunk = 512;
// LF, the identification number, CR and two checksum bytes that the PC reads unexamined.
constexpr std::array<std::uint8_t, 10> kReply = {sim::wire::kLineFeed,
                                                 '1',
                                                 '2',
                                                 '3',
                                                 '4',
                                                 '5',
                                                 '6',
                                                 sim::wire::kCarriageReturn,
                                                 sim::wire::kDigitZero,
                                                 sim::wire::kDigitZero};

}  // namespace

bool PollResponder::Start(std::string& error) {
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  if (!opened.endpoint) {
    error = opened.error;
    return false;
  }
  endpoint_.emplace(std::move(*opened.endpoint));
  path_ = endpoint_->PeerPath();
  // Reserved in full before the worker runs. OnFrame stops storing at the same number, so storing
  // a time never has to move the vector in the middle of a measurement.
  state_.Update([](State& state) { state.times.reserve(kTimeCapacity); });
  if (!worker_.Start([this] { Run(); })) {
    error = "the responder's thread did not start";
    return false;
  }
  return true;
}

void PollResponder::Stop() { worker_.Stop(); }

std::size_t PollResponder::Requests() const {
  return state_.Read([](const State& state) { return state.requests; });
}

std::size_t PollResponder::Closings() const {
  return state_.Read([](const State& state) { return state.closings; });
}

bool PollResponder::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  return state_.WaitUntil([count](const State& state) { return state.requests >= count; }, timeout);
}

// The range is clipped to what is kept: with 5 times stored, from 3 to 10 gives the times of
// requests 3 and 4. A from at or past the clipped end, including from above to, gives an empty
// list.
std::vector<Clock::time_point> PollResponder::RequestTimes(std::size_t from, std::size_t to) const {
  return state_.Read([from, to](const State& state) {
    const std::size_t end = std::min(to, state.times.size());
    if (from >= end) return std::vector<Clock::time_point>{};
    return std::vector<Clock::time_point>(state.times.begin() + static_cast<std::ptrdiff_t>(from),
                                          state.times.begin() + static_cast<std::ptrdiff_t>(end));
  });
}

void PollResponder::Run() {
  RaiseMeasuringThread();
  std::array<std::uint8_t, kReadChunk> buffer{};
  Clock::time_point firstByte{};
  while (!worker_.StopRequested()) {
    const sim::LineEvents events =
        sim::WaitOnLine(endpoint_->Fd(), false, worker_.WakeFd(), Clock::now() + sim::kLongestWait);
    // The wait can also end by its deadline or by the wake descriptor; going round again checks
    // for the stop request.
    if (!events.readable) continue;
    const sim::IoResult io = endpoint_->Read(buffer);
    if (io.status == sim::IoStatus::Lost) {
      // A lost line is retried after a pause, so that the loop does not spin on it. The pause gets
      // the wake descriptor too, so that Stop need not sit it out.
      sim::WaitForWake(worker_.WakeFd(), Clock::now() + sim::kLostLineRetry);
      continue;
    }
    if (io.status != sim::IoStatus::Ok) continue;
    // Taken once per read, before any parsing or reply, so neither adds to it. All bytes of one
    // read share this time.
    const Clock::time_point arrived = Clock::now();
    for (const std::uint8_t byte : std::span(buffer).first(io.count)) {
      // With nothing pending, this byte may begin a frame. A frame split over two reads therefore
      // keeps the time of the first read.
      if (recognizer_.Pending() == 0) firstByte = arrived;
      if (const sim::RecognizerStep step = recognizer_.Feed(byte); step.frame) {
        OnFrame(*step.frame, firstByte);
      }
    }
  }
}

void PollResponder::OnFrame(const sim::PcFrame& frame, Clock::time_point firstByte) {
  if (frame.kind == sim::PcFrameKind::Request) {
    // Answered before it is counted, so that a waiter that reads the count finds it answered.
    endpoint_->Write(kReply);
    // Count and time change in one update, so the time at index i belongs to request i until the
    // capacity is reached.
    state_.Update([firstByte](State& state) {
      ++state.requests;
      if (state.times.size() < kTimeCapacity) state.times.push_back(firstByte);
    });
  } else if (frame.kind == sim::PcFrameKind::Closing) {
    state_.Update([](State& state) { ++state.closings; });
  }
}

}  // namespace bench
