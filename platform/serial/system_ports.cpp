/*
 * Opens serial ports by COM name and remembers, per COM number, what last went wrong with the
 * device behind the name. An open resolves the name to a device path, hands that to the backend
 * and wraps the resulting port, so that closing it can still report a vanished device. Opener and
 * wrappers share one problem table: failed opens, closing ports and remembered problems fill it, a
 * successful open clears the entry, and problem queries read it before looking the device up.
 */
#include "system_ports.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace serial {

namespace {

// The port as the opener hands it out: every call goes to the backend's port; closing it
// records a device that went away meanwhile against the name it was opened by.
class WatchedPort final : public Port {
 public:
  WatchedPort(std::unique_ptr<Port> port, std::shared_ptr<PortProblems> problems, int number,
              std::string path)
      : port_(std::move(port)),
        problems_(std::move(problems)),
        number_(number),
        path_(std::move(path)) {}

  // Runs before port_ is destroyed, so the backend's port can still be asked about its state. The
  // shared table stays valid here even if the opener has already gone.
  ~WatchedPort() override {
    if (!port_->DeviceGone()) {
      return;
    }
    PortError gone = port_->LastError();
    if (gone.kind != PortErrorKind::DeviceGone) {
      gone = DeviceGoneError();  // a later failure has taken the place of the first words
    }
    problems_->Record(number_, path_, std::move(gone));
  }
  WatchedPort(const WatchedPort&) = delete;
  WatchedPort& operator=(const WatchedPort&) = delete;

  bool SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) override {
    return port_->SetQueueSizes(inputQueue, outputQueue);
  }
  bool SetState(const DCB& dcb) override { return port_->SetState(dcb); }
  bool SetTimeouts(const COMMTIMEOUTS& timeouts) override { return port_->SetTimeouts(timeouts); }
  bool Escape(CommFunction function) override { return port_->Escape(function); }
  ReadResult Read(std::span<std::uint8_t> buffer) override { return port_->Read(buffer); }
  WriteResult Write(std::span<const std::uint8_t> data) override { return port_->Write(data); }
  bool Flush() override { return port_->Flush(); }
  PortError LastError() const override { return port_->LastError(); }
  bool DeviceGone() const override { return port_->DeviceGone(); }
  std::uint64_t DroppedInputBytes() const override { return port_->DroppedInputBytes(); }

 private:
  std::unique_ptr<Port> port_;
  std::shared_ptr<PortProblems> problems_;
  int number_;
  std::string path_;
};

}  // namespace

// Replaces any earlier entry. The number indexes the table unchecked, so it must lie within 0 to
// kLastComPort.
void PortProblems::Record(int number, std::string path, PortError error) {
  problems_[static_cast<std::size_t>(number)] = Problem{std::move(path), std::move(error)};
}

void PortProblems::Clear(int number) { problems_[static_cast<std::size_t>(number)].reset(); }

const std::optional<PortProblems::Problem>& PortProblems::Of(int number) const {
  return problems_[static_cast<std::size_t>(number)];
}

std::unique_ptr<Port> SystemPortOpener::Open(std::string_view name) {
  const std::optional<int> number = ComPortNumber(name);
  const auto path = map_.Resolve(name);
  if (!number || !path) {
    lastError_ = PortError{PortErrorKind::NoSuchDevice, std::string(name) + ": no such port", {}};
    return nullptr;
  }
  std::unique_ptr<Port> port = OpenDevicePath(*path, lastError_);
  if (!port) {
    // Described before recording, so that LastError() and the table both carry the device and the
    // mapping flag.
    lastError_ = Described(name, *path, std::move(lastError_));
    problems_->Record(*number, *path, lastError_);
    return nullptr;
  }
  problems_->Clear(*number);
  // The wrapper keeps the path resolved now: if the name is remapped while the port is open, a
  // loss is still recorded against the device that was really in use.
  return std::make_unique<WatchedPort>(std::move(port), problems_, *number, *path);
}

PortError SystemPortOpener::LastError() const { return lastError_; }

std::string SystemPortOpener::Describe(std::string_view name) const {
  return map_.Resolve(name).value_or(std::string{});
}

std::optional<PortError> SystemPortOpener::Problem(std::string_view name) const {
  const std::optional<int> number = ComPortNumber(name);
  const auto path = map_.Resolve(name);
  if (!number || !path) {
    return std::nullopt;
  }
  const auto& problem = problems_->Of(*number);
  // An entry counts only for the path it was recorded with: after a remap from /dev/ttyS0 to
  // /dev/ttyS1, a failure of the former is passed over, yet applies again once the name is mapped
  // back.
  if (problem && problem->path == *path) {
    return problem->error;
  }
  // Looked up afresh on each call and not recorded, so the answer changes as soon as the device
  // appears.
  if (std::optional<PortError> missing = FindMissingDevice(*path)) {
    return Described(name, *path, std::move(*missing));
  }
  return std::nullopt;
}

PortError SystemPortOpener::Described(std::string_view name, const std::string& path,
                                      PortError error) const {
  error.detail.device = path;
  error.detail.mapped = map_.Overridden(name);
  return error;
}

// Stores the problem as given, without adding device details; a name without number or path is
// ignored.
void SystemPortOpener::Remember(std::string_view name, const PortError& problem) {
  const std::optional<int> number = ComPortNumber(name);
  const auto path = map_.Resolve(name);
  if (number && path) {
    problems_->Record(*number, *path, problem);
  }
}

SystemPortOpener& SystemPorts() {
  static SystemPortOpener ports;
  return ports;
}

}  // namespace serial
