// The register's end of a hostile line, for the link test window's tests: a thread on a
// pseudo-terminal's master that records every byte the PC writes, with the time it arrived,
// and meets the PC's requests in one hostile way. A reply still dripping when the next request
// comes is given up, and the next one begins, as a register does that answers each request.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "bytes.h"
#include "pc_frame_recognizer.h"
#include "pty_pair.h"

namespace unit1test {

enum class Hostility {
  SlowDripWithCr,     // each request: LF, then a digit every 120 ms; CR and checksum after 8
  SlowDripWithoutCr,  // each request: LF, then a digit every 15 ms, never a CR
  FillDrip,           // each request: LF, then 0xFF every 120 ms
  StalledOutput,      // takes none of the PC's bytes (FillOutputQueue() before the PC opens)
  NoiseBacklog,       // from the first request on, 16 KB of noise as fast as the line takes it
  VanishedDevice,     // answers the first two requests well and goes away at the third
  Silent,             // takes the PC's bytes and never answers
};

class HostileRegister {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr auto kDripGap = std::chrono::milliseconds{120};  // inside the read time-out
  // A slow reply is read to its end, so it is kept short enough for Stop's bound; digits
  // without end stop at the reply buffer's 100th, dripped faster for the same reason.
  static constexpr std::size_t kDigitsBeforeCr = 8;
  static constexpr auto kDigitDripGap = std::chrono::milliseconds{15};
  static constexpr std::size_t kNoiseBytes = std::size_t{16} * 1024;
  static constexpr std::uint8_t kNoise = 0x55;
  static constexpr std::size_t kAnsweredBeforeGone = 2;

  // Starts the thread; it stops with the object. The pair must outlive the object.
  HostileRegister(testsupport::PtyPair& line, Hostility hostility);
  ~HostileRegister();
  HostileRegister(const HostileRegister&) = delete;
  HostileRegister& operator=(const HostileRegister&) = delete;

  // What the PC has written so far, and when its last byte arrived.
  testsupport::Bytes Wire() const;
  std::optional<Clock::time_point> LastArrival() const;
  // Waits until the PC has written at least count bytes; false once timeout has passed.
  bool WaitForWire(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  void Run();
  void Record(const testsupport::Bytes& got, Clock::time_point arrived);
  void OnRequest(Clock::time_point arrived);
  std::chrono::milliseconds DripGap() const;
  void Drip(Clock::time_point now);
  void SendNoise();

  testsupport::PtyPair& line_;
  const Hostility hostility_;

  // The thread's own state.
  sim::PcFrameRecognizer recognizer_;
  std::size_t requests_ = 0;
  std::size_t dripped_ = 0;  // bytes of the current reply behind its LF
  Clock::time_point nextDrip_ = Clock::time_point::max();
  bool noiseStarted_ = false;
  std::size_t noiseSent_ = 0;
  bool gone_ = false;

  mutable std::mutex mutex_;
  mutable std::condition_variable grew_;
  testsupport::Bytes wire_;
  std::optional<Clock::time_point> lastArrival_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The byte that FillOutputQueue() writes: none of the PC's frames holds it.
constexpr std::uint8_t kStallFill = 0x00;

// Fills the queue from the pseudo-terminal's slave towards its master with kStallFill through
// a descriptor of the test's own, then closes that: whoever opens the slave next finds no room
// for a byte as long as nobody reads the master. The number of bytes queued, or nullopt when
// the queue could not be filled.
std::optional<std::size_t> FillOutputQueue(const std::string& slavePath);

}  // namespace unit1test
