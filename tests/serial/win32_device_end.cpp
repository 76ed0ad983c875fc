// The device end on Windows under Wine: COM12, which Wine maps to a link that line-bridge
// points at a fresh pseudo-terminal for each connection; the connection carries the
// master's bytes (see line_bridge.cpp and cmake/wine-run).
#include <winsock2.h>
#include <ws2tcpip.h>
// <windows.h> after <winsock2.h>, so that the old socket header stays out.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "device_end.h"

namespace serialtest {

namespace {

constexpr const char* kBridgedPort = "COM12";
constexpr const char* kPortVariable = "MELVIK_LINE_BRIDGE_PORT";
constexpr char kReady = 'R';
constexpr auto kReadyTimeout = std::chrono::seconds{5};
constexpr int kSocketBufferSize = 4096;
constexpr WORD kWinsockVersion = MAKEWORD(2, 2);

using Clock = std::chrono::steady_clock;

bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Waits until the socket has bytes, or the deadline; false on time-out or failure.
bool WaitReadable(SOCKET socket, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
  if (left.count() <= 0) {
    return false;
  }
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(socket, &readable);
  timeval timeout{};
  timeout.tv_sec = static_cast<long>(left.count() / 1'000'000);
  timeout.tv_usec = static_cast<long>(left.count() % 1'000'000);
  return select(0, &readable, nullptr, nullptr, &timeout) == 1;
}

class BridgedDeviceEnd final : public DeviceEnd {
 public:
  BridgedDeviceEnd() {
    WSADATA data{};
    if (WSAStartup(kWinsockVersion, &data) != 0) {
      error_ = "WSAStartup failed";
      return;
    }
    started_ = true;
    const char* port = std::getenv(kPortVariable);
    if (port == nullptr) {
      error_ = std::string(kPortVariable) + " is not set: run the test through line-bridge";
      return;
    }
    socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(std::atoi(port)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A small receive buffer: a test that stops reading soon stops the line, as a device would.
    setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&kSocketBufferSize),
               sizeof kSocketBufferSize);
    if (socket_ == INVALID_SOCKET ||
        connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      error_ = "cannot reach line-bridge on port " + std::string(port);
      return;
    }
    char ready = 0;
    if (!WaitReadable(socket_, Clock::now() + kReadyTimeout) || recv(socket_, &ready, 1, 0) != 1 ||
        ready != kReady) {
      error_ = "line-bridge did not make a line";
      Vanish();
    }
  }

  ~BridgedDeviceEnd() override {
    Vanish();
    if (started_) {
      WSACleanup();
    }
  }

  bool Ok() const override { return socket_ != INVALID_SOCKET; }
  std::string Error() const override { return error_; }
  std::string PortDevice() const override { return kBridgedPort; }

  bool Send(std::span<const std::uint8_t> bytes) override {
    std::size_t sent = 0;
    while (Ok() && sent < bytes.size()) {  // each pass sends some bytes or fails
      const int put = send(socket_, reinterpret_cast<const char*>(bytes.data() + sent),
                           static_cast<int>(bytes.size() - sent), 0);
      if (put <= 0) {
        return false;
      }
      sent += static_cast<std::size_t>(put);
    }
    return Ok();
  }

  std::vector<std::uint8_t> Receive(std::size_t maxBytes,
                                    std::chrono::milliseconds timeout) override {
    std::vector<std::uint8_t> bytes;
    const auto deadline = Clock::now() + timeout;
    while (Ok() && bytes.size() < maxBytes && WaitReadable(socket_, deadline)) {
      std::vector<char> chunk(maxBytes - bytes.size());
      const int got = recv(socket_, chunk.data(), static_cast<int>(chunk.size()), 0);
      if (got <= 0) {
        break;
      }
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    return bytes;
  }

  // Ends the sending half and waits for line-bridge to close the master and the connection,
  // so that the port has lost its device by the time this returns.
  void Vanish() override {
    if (socket_ == INVALID_SOCKET) {
      return;
    }
    shutdown(socket_, SD_SEND);
    const auto deadline = Clock::now() + kReadyTimeout;
    char discarded[kSocketBufferSize];
    while (WaitReadable(socket_, deadline) &&
           recv(socket_, discarded, sizeof discarded, 0) > 0) {  // bounded by the deadline
    }
    closesocket(socket_);
    socket_ = INVALID_SOCKET;
  }

  std::string WhyNot(Behaviour behaviour) const override {
    if (!UnderWine()) {
      return {};
    }
    switch (behaviour) {
      case Behaviour::ReadsSeeVanish:
        return "a Wine read that is waiting when its pseudo-terminal hangs up spins until its "
               "time-out, and without one never ends; to be seen on Windows with a USB adapter "
               "pulled during a read";
      case Behaviour::ReturnsOnAnyByte:
        return "Wine 8 waits out ReadTotalTimeoutConstant although bytes are there; to be seen "
               "on Windows";
      case Behaviour::None:
        break;
    }
    return {};
  }

 private:
  bool started_ = false;
  SOCKET socket_ = INVALID_SOCKET;
  std::string error_;
};

}  // namespace

std::string DeviceThatIsNoSerialLine() { return "NUL"; }

std::unique_ptr<DeviceEnd> DeviceEnd::Create() { return std::make_unique<BridgedDeviceEnd>(); }

}  // namespace serialtest
