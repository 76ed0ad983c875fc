// A poll must not allocate: it runs in every timer tick, up to hundreds of times a second.
// This binary counts every allocation made through operator new.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

#include "link_protocol.h"

namespace {

bool counting = false;
std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting) {
    ++allocations;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Answers every poll with LF, a six-digit block, CR and two checksum bytes, and records
// nothing, so that the only allocations left are the poll's own.
class ReplayingPort final : public serial::Port {
 public:
  bool SetQueueSizes(std::size_t, std::size_t) override { return true; }
  bool SetState(const serial::DCB&) override { return true; }
  bool SetTimeouts(const serial::COMMTIMEOUTS&) override { return true; }
  bool Escape(serial::CommFunction) override { return true; }
  serial::ReadResult Read(std::span<std::uint8_t> buffer) override {
    if (buffer.empty()) {
      return {true, 0};
    }
    buffer[0] = kReply[next_];
    next_ = (next_ + 1) % kReply.size();
    return {true, 1};
  }
  serial::WriteResult Write(std::span<const std::uint8_t> data) override {
    written_ += data.size();
    return {true, data.size()};
  }
  bool Flush() override { return true; }
  serial::PortError LastError() const override { return {}; }

  std::size_t Written() const { return written_; }

 private:
  static constexpr std::array<std::uint8_t, 10> kReply{0x0A, 0x31, 0x32, 0x33, 0x34,
                                                       0x35, 0x36, 0x0D, 0x01, 0x02};
  std::size_t next_ = 0;
  std::size_t written_ = 0;
};

TEST(PollRegister, AllocatesNothing) {
  constexpr std::uint32_t kLineSpeed = 38400;
  ReplayingPort port;
  constexpr int kPolls = 100;
  int okPolls = 0;

  allocations = 0;
  counting = true;
  for (int i = 0; i < kPolls; ++i) {
    const linkwire::TPollResult result = linkwire::PollRegister(port, 16, kLineSpeed);
    okPolls += result.Outcome == linkwire::TPollOutcome::Ok && result.IdText == "123456" ? 1 : 0;
  }
  counting = false;

  EXPECT_EQ(okPolls, kPolls);
  EXPECT_EQ(port.Written(), static_cast<std::size_t>(kPolls) * (24 + 29));
  EXPECT_EQ(allocations, 0U);
}

}  // namespace
