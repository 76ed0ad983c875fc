#include "hostile_register.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace unit1test {

namespace {

using namespace std::chrono_literals;
using testsupport::Bytes;

constexpr auto kSlice = 2ms;  // the longest the thread waits for the PC's bytes at a time
constexpr std::size_t kReadChunk = 4096;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kFill = 0xFF;
constexpr std::uint8_t kDigit = 0x37;  // '7'
constexpr Bytes::size_type kChecksumLength = 2;
// A good reply: LF, the identification number, CR and two checksum bytes, whose value the PC
// does not examine.
const Bytes kGoodReply = {0x0A, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x0D, 0x01, 0x02};

// Filling, in raw mode as the PC's port writes: large writes until the queue takes no more, a
// pause for the kernel to move what it holds on towards the master's reader, and again, until
// a round takes nothing.
constexpr std::size_t kFillChunk = 4096;
constexpr int kFillRounds = 8;
constexpr int kWritesPerRound = 1024;
constexpr auto kFillPause = 20ms;

bool MakeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  return tcsetattr(fd, TCSANOW, &settings) == 0;
}

// Writes until the descriptor takes nothing; the number of bytes taken, or nullopt on error.
std::optional<std::size_t> WriteUntilFull(int fd) {
  const Bytes chunk(kFillChunk, kStallFill);
  std::size_t taken = 0;
  for (int attempt = 0; attempt < kWritesPerRound; ++attempt) {
    const ssize_t put = write(fd, chunk.data(), chunk.size());
    if (put > 0) {
      taken += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN) return taken;
    return std::nullopt;
  }
  return std::nullopt;  // the queue never filled
}

}  // namespace

HostileRegister::HostileRegister(testsupport::PtyPair& line, Hostility hostility)
    : line_(line), hostility_(hostility) {
  thread_ = std::thread([this] { Run(); });
}

HostileRegister::~HostileRegister() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

Bytes HostileRegister::Wire() const {
  const std::lock_guard lock(mutex_);
  return wire_;
}

std::optional<HostileRegister::Clock::time_point> HostileRegister::LastArrival() const {
  const std::lock_guard lock(mutex_);
  return lastArrival_;
}

bool HostileRegister::WaitForWire(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return grew_.wait_for(lock, timeout, [&] { return wire_.size() >= count; });
}

void HostileRegister::Run() {
  // A stalled line's register reads nothing; the test fills the queue before the PC opens.
  if (hostility_ == Hostility::StalledOutput) return;
  while (!stop_ && !gone_) {  // bounded by the destructor, which every test reaches
    const Bytes got = line_.ReadFromMaster(kReadChunk, kSlice);
    const Clock::time_point now = Clock::now();
    Record(got, now);
    for (const std::uint8_t byte : got) {
      const sim::RecognizerStep step = recognizer_.Feed(byte);
      if (step.frame && step.frame->kind == sim::PcFrameKind::Request) OnRequest(now);
    }
    if (gone_) return;
    if (noiseStarted_) SendNoise();
    Drip(now);
  }
}

void HostileRegister::Record(const Bytes& got, Clock::time_point arrived) {
  if (got.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    wire_.insert(wire_.end(), got.begin(), got.end());
    lastArrival_ = arrived;
  }
  grew_.notify_all();
}

void HostileRegister::OnRequest(Clock::time_point arrived) {
  ++requests_;
  switch (hostility_) {
    case Hostility::SlowDripWithCr:
    case Hostility::SlowDripWithoutCr:
    case Hostility::FillDrip:
      line_.WriteToMaster(Bytes{kLineFeed});
      dripped_ = 0;
      nextDrip_ = arrived + DripGap();
      return;
    case Hostility::NoiseBacklog:
      noiseStarted_ = true;
      return;
    case Hostility::VanishedDevice:
      if (requests_ <= kAnsweredBeforeGone) {
        line_.WriteToMaster(kGoodReply);
        return;
      }
      line_.CloseMaster();
      gone_ = true;
      return;
    case Hostility::StalledOutput:
    case Hostility::Silent:
      return;
  }
}

std::chrono::milliseconds HostileRegister::DripGap() const {
  return hostility_ == Hostility::SlowDripWithoutCr ? kDigitDripGap : kDripGap;
}

void HostileRegister::Drip(Clock::time_point now) {
  if (now < nextDrip_) return;
  std::uint8_t byte = kDigit;
  nextDrip_ = now + DripGap();
  if (hostility_ == Hostility::FillDrip) {
    byte = kFill;
  } else if (hostility_ == Hostility::SlowDripWithCr && dripped_ >= kDigitsBeforeCr) {
    byte = dripped_ == kDigitsBeforeCr ? kCarriageReturn : std::uint8_t{0x01};
    if (dripped_ == kDigitsBeforeCr + kChecksumLength) nextDrip_ = Clock::time_point::max();
  }
  line_.WriteToMaster(Bytes{byte});
  ++dripped_;
}

// As much of the noise as the line takes now, without waiting for room.
void HostileRegister::SendNoise() {
  if (noiseSent_ >= kNoiseBytes) return;
  const Bytes noise(kNoiseBytes - noiseSent_, kNoise);
  const ssize_t put = write(line_.MasterFd(), noise.data(), noise.size());
  if (put > 0) noiseSent_ += static_cast<std::size_t>(put);
}

std::optional<std::size_t> FillOutputQueue(const std::string& slavePath) {
  const int fd = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  bool full = false;
  std::size_t filled = 0;
  const bool raw = MakeRaw(fd);
  for (int round = 0; raw && round < kFillRounds && !full; ++round) {
    const std::optional<std::size_t> taken = WriteUntilFull(fd);
    if (!taken) break;
    filled += *taken;
    full = round > 0 && *taken == 0;
    if (!full) std::this_thread::sleep_for(kFillPause);
  }
  close(fd);
  if (!full) return std::nullopt;
  return filled;
}

}  // namespace unit1test
