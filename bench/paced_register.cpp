/*
 * Puts a register simulator behind a PacedLine: the PC opens the relay's device, and the relay
 * opens the simulator's. The request and closing counts are the simulator's, so a request shows up
 * there only after its paced trip. Start must have succeeded before the counts are asked for, as
 * they use simulator_ without a check.
 */
#include "paced_register.h"

#include <string_view>

namespace bench {
namespace {

constexpr std::string_view kIdentification = "123456";
// Bytes on the line per poll: the request, the reply (LF, data block, CR, two checksum
// bytes) and the acknowledgement.
constexpr std::size_t kRequestBytes = 24;
constexpr std::size_t kReplyFrameBytes = 4;
constexpr std::size_t kAckBytes = 29;
// 24 + 4 + 6 + 29 = 63 bytes. The identification counts by its length, so changing it changes what
// the line allows.
constexpr std::size_t kPollBytes =
    kRequestBytes + kReplyFrameBytes + kIdentification.size() + kAckBytes;

}  // namespace

bool PacedRegister::Start(std::string& error) {
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  if (!opened.endpoint) {
    error = opened.error;
    return false;
  }
  sim::RegisterConfig config;
  config.identification = kIdentification;
  config.baud = baud_;
  config.wireLogCapacity = 0;  // counting only: a long run must not grow a log
  simulator_ = std::make_unique<sim::RegisterSimulator>(std::move(*opened.endpoint), config);
  if (!simulator_->Start()) {
    error = "the register simulator did not start";
    return false;
  }
  // Comes last because the relay opens the path that the running simulator offers.
  return line_.Start(simulator_->PeerPath(), baud_, sim::kRegisterLineFormat, error);
}

void PacedRegister::Stop() {
  // The relay lets go of the simulator's device before the simulator stops. simulator_ is still
  // null when Start failed early or was not called.
  line_.Stop();
  if (simulator_) simulator_->Stop();
}

double PacedRegister::LineAllows() const {
  const double bits = static_cast<double>(kPollBytes) *
                      static_cast<double>(sim::BitsPerCharacter(sim::kRegisterLineFormat));
  return static_cast<double>(baud_) / bits;
}

std::size_t PacedRegister::Requests() const { return simulator_->Summary().requests; }

std::size_t PacedRegister::Closings() const { return simulator_->Summary().closings; }

bool PacedRegister::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  return simulator_->WaitForSummary(
      [count](const sim::RegisterSummary& summary) { return summary.requests >= count; }, timeout);
}

}  // namespace bench
