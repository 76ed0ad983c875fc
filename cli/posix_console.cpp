#include <unistd.h>

#include "console.h"

namespace cli {

namespace {

int Fd(Stream stream) { return stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

bool IsTerminal(Stream stream) { return ::isatty(Fd(stream)) == 1; }

void WriteText(Stream stream, std::string_view utf8) {
  // Each pass writes some bytes or ends: a closed or failing stream stops the output.
  while (!utf8.empty()) {
    const ssize_t written = ::write(Fd(stream), utf8.data(), utf8.size());
    if (written <= 0) return;
    utf8.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Linux sleeps to the microsecond without being asked.
void RequestFineSleep() {}
void ReleaseFineSleep() {}

}  // namespace cli
