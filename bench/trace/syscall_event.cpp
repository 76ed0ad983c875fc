#include "syscall_event.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace bench {
namespace {

constexpr std::array<std::pair<std::string_view, Syscall>, 2> kNames{
    {{"sys_read", Syscall::Read}, {"sys_write", Syscall::Write}}};
constexpr std::string_view kEnterFd = "(fd: ";
constexpr char kFieldEnd = ',';
constexpr std::string_view kExitResult = " -> ";
constexpr std::string_view kHexPrefix = "0x";
constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;

// "0x1a" or, as newer kernels print a value under ten, "3".
std::optional<std::uint64_t> Value(std::string_view text) {
  const bool hex = text.starts_with(kHexPrefix);
  if (hex) text.remove_prefix(kHexPrefix.size());
  std::uint64_t value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, hex ? kHexBase : kDecimalBase);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<SyscallEvent> Enter(Syscall call, std::string_view rest) {
  if (!rest.starts_with(kEnterFd)) return std::nullopt;
  rest.remove_prefix(kEnterFd.size());
  const std::size_t end = rest.find(kFieldEnd);
  if (end == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint64_t> fd = Value(rest.substr(0, end));
  // The kernel prints the fd as an unsigned long: a negative one (never a port) reads as huge.
  if (!fd || *fd > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return SyscallEvent{call, SyscallPhase::Enter, static_cast<int>(*fd), 0};
}

std::optional<SyscallEvent> Exit(Syscall call, std::string_view rest) {
  if (!rest.starts_with(kExitResult)) return std::nullopt;
  const std::optional<std::uint64_t> ret = Value(rest.substr(kExitResult.size()));
  if (!ret) return std::nullopt;
  // Two's complement, as the kernel's long was before it was printed unsigned.
  return SyscallEvent{call, SyscallPhase::Exit, -1, static_cast<std::int64_t>(*ret)};
}

}  // namespace

std::optional<SyscallEvent> ParseSyscallEvent(std::string_view text) {
  for (const auto& [name, call] : kNames) {
    if (!text.starts_with(name)) continue;
    const std::string_view rest = text.substr(name.size());
    if (std::optional<SyscallEvent> enter = Enter(call, rest)) return enter;
    return Exit(call, rest);
  }
  return std::nullopt;
}

}  // namespace bench
