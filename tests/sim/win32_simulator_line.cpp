// The line under Wine: the simulator opens COM12, the PC's end is the device end that
// line-bridge carries to the test (tests/serial/device_end.h).
#include <algorithm>
#include <deque>

#include "device_end.h"
#include "simulator_line.h"

namespace simtest {

namespace {

// Gives a test both ends of a bridged serial line: the simulator's endpoint and a PcPort for the
// PC's side. OpenSimulatorLine creates the device end, opens the endpoint on the port it names,
// then hands the device end to the PcPort, which owns it. The timed reads go through Take, which
// empties held_ before it asks the device end, so a byte that WaitReadable fetched early still
// comes first.
class BridgedPcPort final : public PcPort {
 public:
  explicit BridgedPcPort(std::unique_ptr<serialtest::DeviceEnd> end) : end_(std::move(end)) {}

  bool Write(std::span<const std::uint8_t> bytes, bool oneByteCalls) override {
    if (!oneByteCalls) {
      return end_->Send(bytes);
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // The first failed send ends the write; the bytes before it have already gone out.
      if (!end_->Send(bytes.subspan(i, 1))) {
        return false;
      }
    }
    return true;
  }

  // A byte at a time, so that each one is stamped when it came.
  TimedBytes ReadUpTo(std::size_t count, std::chrono::milliseconds timeout) override {
    const auto deadline = TestClock::now() + timeout;
    TimedBytes out;
    while (out.bytes.size() < count && Take(deadline, out)) {
    }
    return out;
  }

  bool WaitReadable(std::chrono::milliseconds timeout) override {
    if (held_.empty()) {
      const std::vector<std::uint8_t> got = end_->Receive(1, timeout);
      held_.insert(held_.end(), got.begin(), got.end());
    }
    return !held_.empty();
  }

  TimedBytes ReadUntilQuiet(std::chrono::milliseconds quiet,
                            std::chrono::milliseconds limit) override {
    const auto end = TestClock::now() + limit;
    TimedBytes out;
    // The quiet time starts anew with each byte, but never runs past end: with quiet 50 ms and
    // limit 200 ms, a byte at 180 ms leaves 20 ms.
    while (Take(std::min(end, TestClock::now() + quiet), out)) {
    }
    return out;
  }

 private:
  // One byte into out by the deadline; false when none came.
  bool Take(TestClock::time_point deadline, TimedBytes& out) {
    // A held byte is delivered even when the deadline has passed.
    if (held_.empty()) {
      // Rounded up, so that a remaining 0.4 ms waits 1 ms instead of counting as expired.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TestClock::now());
      if (left.count() <= 0) {
        return false;
      }
      const std::vector<std::uint8_t> got = end_->Receive(1, left);
      held_.insert(held_.end(), got.begin(), got.end());
    }
    if (held_.empty()) {
      return false;
    }
    out.bytes.push_back(held_.front());
    out.arrivals.push_back(TestClock::now());
    held_.pop_front();
    return true;
  }

  std::unique_ptr<serialtest::DeviceEnd> end_;
  std::deque<std::uint8_t> held_;
};

}  // namespace

SimulatorLine OpenSimulatorLine(int baud, const sim::LineFormat& format) {
  SimulatorLine line;
  std::unique_ptr<serialtest::DeviceEnd> end = serialtest::DeviceEnd::Create();
  if (!end->Ok()) {
    line.error = end->Error();
    return line;
  }
  sim::EndpointResult opened = sim::Endpoint::OpenDevice(end->PortDevice(), baud, format);
  if (!opened.endpoint) {
    line.error = end->PortDevice() + ": " + opened.error;
    return line;
  }
  line.endpoint = std::move(opened.endpoint);
  // Moved last, because the open and its error text both need PortDevice().
  line.pc = std::make_unique<BridgedPcPort>(std::move(end));
  return line;
}

}  // namespace simtest
