// The register role: answers the PC's link polls like a network adapter, with a configurable
// identification number, register number, delay, line pacing and faults; counts every frame
// the PC writes and keeps the wire log.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "endpoint.h"
#include "latency_stats.h"
#include "line_format.h"
#include "pc_frame_recognizer.h"
#include "register_reply.h"
#include "simulator_role.h"
#include "transmitter.h"
#include "wire_log.h"

namespace sim {

constexpr std::string_view kDefaultIdentification = "123456";
constexpr int kHighestRegisterNumber = 99;  // two ASCII digits
constexpr auto kLongestReplyDelay = std::chrono::milliseconds{60'000};

struct RegisterConfig {
  std::string identification{kDefaultIdentification};
  std::string extra;                   // data bytes behind the identification number
  std::optional<int> number;           // answer only this register number; empty: every one
  std::chrono::milliseconds delay{0};  // from the request's last byte to the reply
  int baud = 0;                        // pace replies at this speed; 0: write at once
  LineFormat format = kRegisterLineFormat;
  FaultChoice fault;
  std::uint32_t seed = 1;  // for the random fault choice
  std::size_t wireLogCapacity = kDefaultWireLogCapacity;
  WireSink trace;  // sees every chunk on the worker thread
  // Called once on the worker thread when the PC has acknowledged this many polls; 0: never.
  std::size_t finishAfterAcknowledgements = 0;
  std::function<void()> onFinished;
};

// Why a configuration cannot be run, or empty.
std::string ValidateRegisterConfig(const RegisterConfig& config);

struct RegisterSummary {
  std::size_t requests = 0;           // request frames, every number
  std::size_t requestsForOthers = 0;  // of them, for a number this register does not answer
  std::size_t acknowledgements = 0;
  std::size_t closings = 0;
  std::size_t malformed = 0;  // stretches of bytes that fit no frame
  int lastRequestNumber = -1;
  // Replies by kind, indexed by ReplyFault; ReplyFault::None counts the good ones.
  std::array<std::size_t, kReplyFaultCount> replies{};
  std::size_t repliesRefused = 0;  // the PC stopped reading and the queue was full
  std::size_t repliesCut = 0;      // replies still going out when the PC's next frame came
  // Requests left unanswered because bytes of a trailing fault were still on the line: the
  // PC's poll reads one of them as its reply.
  std::size_t repliesHeldBack = 0;

  // What reached the PC, and what it made of it as its next frame tells.
  std::size_t repliesDelivered = 0;  // replies whose every byte went out
  std::size_t bytesToPc = 0;         // every byte written, cut replies' included
  std::size_t bytesFromPc = 0;
  std::size_t acknowledgedGood = 0;    // acknowledgements of a kind the PC takes as complete
  std::size_t acknowledgedFaulty = 0;  // acknowledgements of a kind it should have refused
  std::size_t unacknowledged = 0;  // complete replies of a good kind followed by no acknowledgement
  std::size_t acknowledgementsUnasked = 0;  // acknowledgements while no reply awaited one

  // From the read that brought a request's last byte to the write of its reply's last byte.
  LatencySummary latency;
  bool lineLost = false;  // the device failed at least once

  std::size_t FaultsInjected() const;
};

class RegisterSimulator final : public SimulatorRole<RegisterSimulator, RegisterConfig,
                                                     RegisterSummary, &ValidateRegisterConfig> {
 public:
  RegisterSimulator(Endpoint endpoint, RegisterConfig config);
  // Bytes already waiting on the line when Stop() is called are counted but not answered.
  ~RegisterSimulator() { Stop(); }

 private:
  friend SimulatorRole;

  void Run();
  void ReadFromPc();
  void DrainAfterStop();
  void OnFrame(const PcFrame& frame, Clock::time_point arrived);
  void JudgeLastReply(PcFrameKind next);
  void Answer(Clock::time_point arrived);

  const std::vector<std::uint8_t> data_;
  // Worker-thread state.
  PcFrameRecognizer recognizer_;
  Transmitter transmitter_;
  std::mt19937 generator_;
  Reply reply_;
  bool draining_ = false;
  // The kind of the last reply until the PC's next frame shows what it made of it.
  std::optional<ReplyFault> awaitingVerdict_;
  // Bytes of trailing faults that the PC has yet to read, one per poll.
  std::size_t strayOnLine_ = 0;
};

}  // namespace sim
