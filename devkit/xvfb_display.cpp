/*
 * Starts Xvfb and learns through a pipe which display number it took. The constructor blocks until
 * a whole line has come, the pipe ends or kStartLimit has passed, then sets either name_ or
 * error_. The server lives as long as server_, whose destructor stops it.
 */
#include "xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace e2e {

XvfbDisplay::XvfbDisplay() {
  std::array<int, 2> channel{-1, -1};
  if (::pipe2(channel.data(), O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  // Xvfb picks a free display number itself and writes it to the descriptor.
  testsupport::SpawnOptions options;
  options.argv = {"Xvfb",      "-displayfd",   std::to_string(channel[1]),
                  "-nolisten", "tcp",          "-screen",
                  "0",         "1280x1024x24", "-noreset"};
  options.environment = std::vector<std::string>{"PATH=/usr/bin:/bin"};
  // The pipe is close-on-exec; this lifts the flag in the child for the write end alone.
  options.keepOpenFd = channel[1];
  server_ = std::make_unique<testsupport::ChildProcess>(options);
  ::close(channel[1]);
  if (!server_->Started()) {
    error_ = server_->Error();
    ::close(channel[0]);
    return;
  }
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  std::array<char, 16> chunk{};
  // Only the newline shows that the number is complete: a first read of "9" may be the start of
  // "99".
  while (number.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd waiting{channel[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t got = ::read(channel[0], chunk.data(), chunk.size());
    // The parent has closed its write end, so an Xvfb that exits early ends the wait here.
    if (got <= 0) break;
    number.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  if (const auto end = number.find('\n'); end != std::string::npos && end > 0) {
    // "99\n" becomes ":99".
    name_ = std::string(":").append(number, 0, end);
  } else {
    error_ = "Xvfb did not report a display";
  }
}

XvfbDisplay::~XvfbDisplay() = default;

}  // namespace e2e
