/*
 * Plays the register's side of the scale line on a pseudo-terminal. Open has to succeed before
 * Begin, which starts a worker thread on a copy of the plan; Run then sends the requests one at a
 * time and waits for each reply until the next request is due. DrainBefore clears the line in
 * between. Other threads follow progress through results_, where the finished flag is the worker's
 * last update.
 */
#include "scale_requester.h"

#include <algorithm>
#include <array>
#include <random>
#include <span>

#include "line_wait.h"
#include "wire_bytes.h"

namespace bench {
namespace {

// More than a reply, so that an overlong one shows as wrong.
constexpr std::size_t kReplyCapacity = 64;
// Reads of what is already waiting before a request goes out; far more than a line holds.
constexpr int kDrainReads = 64;

}  // namespace

bool ScaleRequester::Open(std::string& error) {
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  if (!opened.endpoint) {
    error = opened.error;
    return false;
  }
  endpoint_.emplace(std::move(*opened.endpoint));
  path_ = endpoint_->PeerPath();
  return true;
}

bool ScaleRequester::Begin(const ScaleRequestPlan& plan) {
  if (!endpoint_) return false;
  // Set before the worker starts, because Run compares replies with it.
  expected_ = sim::ExpectedWeightReply(plan.expectWeight);
  return worker_.Start([this, plan] { Run(plan); });
}

void ScaleRequester::Stop() { worker_.Stop(); }

bool ScaleRequester::WaitUntilFinished(std::chrono::milliseconds timeout) const {
  return results_.WaitUntil([](const ScaleRequestResults& r) { return r.finished; }, timeout);
}

ScaleRequestResults ScaleRequester::Results() const {
  return results_.Read([](const ScaleRequestResults& r) { return r; });
}

// Reads and drops whatever comes until deadline, and what is waiting then: a late reply, or
// bytes nobody asked for, so that none of it passes for the next reply.
void ScaleRequester::DrainBefore(Clock::time_point deadline) {
  std::array<std::uint8_t, kReplyCapacity> buffer{};
  std::size_t stray = 0;
  while (!worker_.StopRequested() && Clock::now() < deadline) {
    const sim::LineEvents events =
        sim::WaitOnLine(endpoint_->Fd(), false, worker_.WakeFd(), deadline);
    if (!events.readable) continue;
    const sim::IoResult io = endpoint_->Read(buffer);
    if (io.status == sim::IoStatus::Ok) {
      stray += io.count;
    } else if (io.status == sim::IoStatus::Lost) {
      // On a lost line, pause before trying again instead of looping at full speed; the worker's
      // wake descriptor can cut the pause short.
      sim::WaitForWake(worker_.WakeFd(), Clock::now() + sim::kLostLineRetry);
    }
  }
  // The first request's deadline has already passed on entry, so for it this loop does the work.
  // The bound, at most 64 reads of 64 bytes, keeps a peer that never falls silent from holding up
  // the request.
  for (int read = 0; read < kDrainReads; ++read) {
    const sim::IoResult io = endpoint_->Read(buffer);
    if (io.status != sim::IoStatus::Ok) break;
    stray += io.count;
  }
  if (stray > 0) results_.Update([stray](ScaleRequestResults& r) { r.strayBytes += stray; });
}

void ScaleRequester::Run(const ScaleRequestPlan& plan) {
  RaiseMeasuringThread();
  std::mt19937 generator(plan.seed);
  std::uniform_int_distribution<std::int64_t> spacing(plan.shortestSpacing.count(),
                                                      plan.longestSpacing.count());
  Clock::time_point nextSend = Clock::now();
  for (std::size_t n = 0; n < plan.count && !worker_.StopRequested(); ++n) {
    DrainBefore(nextSend);
    if (worker_.StopRequested()) break;
    // What the server left unread of earlier requests is removed, so that it does not run into
    // this one.
    const std::size_t unread = endpoint_->DiscardUnreadByPeer();
    // The window opens before the write, as the server may read the request before Write returns
    // here. The latency counts from after it.
    const Clock::time_point writeFrom = Clock::now();
    endpoint_->Write(sim::wire::kWeightRequest);
    const Clock::time_point sentAt = Clock::now();
    // Spacing runs from the sending, not from the reply: sent at 10.000 s with 420 drawn, the next
    // is due at 10.420 s.
    nextSend = sentAt + std::chrono::milliseconds{spacing(generator)};

    std::array<std::uint8_t, kReplyCapacity> reply{};
    std::size_t received = 0;
    std::optional<Clock::time_point> completeAt;
    while (!completeAt && !worker_.StopRequested() && Clock::now() < nextSend) {
      const sim::LineEvents events =
          sim::WaitOnLine(endpoint_->Fd(), false, worker_.WakeFd(), nextSend);
      if (!events.readable) continue;
      const auto room = std::span(reply).subspan(std::min(received, reply.size()));
      const sim::IoResult io = endpoint_->Read(room);
      if (io.status != sim::IoStatus::Ok) continue;
      received += io.count;
      // An overlong reply completes too but fails the exact length check below. Bytes arriving
      // after this point count as stray in the next drain.
      if (received >= sim::wire::kWeightReplyLength) completeAt = Clock::now();
    }
    const bool right = completeAt && received == sim::wire::kWeightReplyLength && expected_ &&
                       std::equal(expected_->begin(), expected_->end(), reply.begin());
    // One update per request, so that a reader never sees a request counted without its outcome.
    results_.Update([&](ScaleRequestResults& r) {
      ++r.requests;
      r.unreadBytes += unread;
      r.windows.push_back({writeFrom, nextSend});
      if (completeAt) {
        r.latenciesMs.push_back(Milliseconds(*completeAt - sentAt));
        if (!right) ++r.wrong;
      } else {
        ++r.late;
      }
    });
  }
  // Also reached after an early stop, so a waiter is released then too.
  results_.Update([](ScaleRequestResults& r) { r.finished = true; });
}

}  // namespace bench
