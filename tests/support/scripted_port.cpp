#include "scripted_port.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace testsupport {

LineStep LineStep::Bytes(std::vector<std::uint8_t> bytes) {
  return LineStep{Kind::Bytes, std::move(bytes), 0};
}

LineStep LineStep::Text(std::string_view text) {
  return Bytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

LineStep LineStep::Silence() { return LineStep{Kind::Silence, {}, 0}; }

LineStep LineStep::ReadFailure() { return LineStep{Kind::ReadFailure, {}, 0}; }

LineStep LineStep::ReportedCount(std::size_t count) {
  return LineStep{Kind::ReportedCount, {}, count};
}

LineStep LineStep::Endless(std::uint8_t value) { return LineStep{Kind::Endless, {value}, 0}; }

ScriptedLine::ScriptedLine(const LineScript& script) { Add(script); }

// Appends one step and returns the line, so calls can be chained.
ScriptedLine& ScriptedLine::Add(LineStep step) {
  // An empty burst would be a step that no read can consume.
  if (step.kind != LineStep::Kind::Bytes || !step.bytes.empty()) {
    steps_.push_back(std::move(step));
  }
  return *this;
}

// Adds the steps one by one as copies, so empty bursts are dropped here too and the caller can
// reuse the script.
ScriptedLine& ScriptedLine::Add(const LineScript& script) {
  for (const LineStep& step : script) {
    Add(step);
  }
  return *this;
}

// Fills the buffer from the front steps until it is full, the script runs out or a step ends the
// read. With an empty buffer the loop never runs: the call succeeds with 0 bytes, uses up no step
// and is still logged.
serial::ReadResult ScriptedLine::Read(std::span<std::uint8_t> buffer) {
  PortEvent event{PortEvent::Kind::Read};
  event.requested = buffer.size();
  serial::ReadResult result{true, 0};
  std::optional<std::size_t> reported;

  while (result.count < buffer.size() && !steps_.empty()) {
    LineStep& step = steps_.front();
    const auto room = buffer.subspan(result.count);
    bool endsRead = false;
    switch (step.kind) {
      case LineStep::Kind::Bytes: {
        // Takes what fits or what is left, whichever is less. With a 5-byte step, a read of 3
        // takes 3 and leaves offset_ at 3; a following read of 4 takes the last 2, drops the step
        // and goes on to the next one with room for 2.
        const std::size_t n = std::min(room.size(), step.bytes.size() - offset_);
        std::copy_n(step.bytes.begin() + static_cast<std::ptrdiff_t>(offset_), n, room.begin());
        result.count += n;
        offset_ += n;
        if (offset_ == step.bytes.size()) {
          steps_.pop_front();
          // offset_ belongs to the front step only, so it must return to 0 whenever a Bytes step
          // is popped, or the next burst would lose its first bytes.
          offset_ = 0;
        }
        break;
      }
      case LineStep::Kind::Endless:
        std::fill(room.begin(), room.end(), step.bytes.front());
        // The step stays at the front, so steps added after an Endless one are never reached.
        result.count = buffer.size();
        break;
      case LineStep::Kind::Silence:
        // Popped even when bytes were already gathered: Bytes, Silence, Bytes therefore takes two
        // reads, however large the buffer is.
        steps_.pop_front();
        endsRead = true;
        break;
      case LineStep::Kind::ReadFailure:
        steps_.pop_front();
        result.ok = false;
        endsRead = true;
        break;
      case LineStep::Kind::ReportedCount:
        // Copied out before the pop destroys the step, and applied only after the event is logged.
        reported = step.reportedCount;
        steps_.pop_front();
        endsRead = true;
        break;
    }
    if (endsRead) {
      break;
    }
  }
  // The log holds the bytes really placed in the buffer. This has to come before the reported
  // count replaces result.count, since that count may exceed the buffer and would carry the copy
  // past its end.
  event.data.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(result.count));
  events_.push_back(std::move(event));
  if (reported) {
    result.count = *reported;
  }
  return result;
}

// The bytes are logged before the outcome is decided, so WriteCalls and WrittenBytes also include
// writes that failed.
serial::WriteResult ScriptedLine::Write(std::span<const std::uint8_t> data) {
  PortEvent event{PortEvent::Kind::Write};
  event.data.assign(data.begin(), data.end());
  events_.push_back(std::move(event));
  if (writesFail_) {
    return {false, 0};
  }
  return {true, data.size()};
}

// Logs a configuration call and gives its result; only Escape can fail, and a failed one is logged
// as well.
bool ScriptedLine::Configure(PortEvent event) {
  const bool ok = !(event.kind == PortEvent::Kind::Escape && escapesFail_);
  events_.push_back(std::move(event));
  return ok;
}

void ScriptedLine::Close() { events_.push_back(PortEvent{PortEvent::Kind::Close}); }

std::vector<PortEvent::Kind> ScriptedLine::EventKinds() const {
  std::vector<PortEvent::Kind> kinds;
  for (const PortEvent& event : events_) {
    kinds.push_back(event.kind);
  }
  return kinds;
}

std::vector<std::vector<std::uint8_t>> ScriptedLine::WriteCalls() const {
  std::vector<std::vector<std::uint8_t>> calls;
  for (const PortEvent& event : events_) {
    if (event.kind == PortEvent::Kind::Write) {
      calls.push_back(event.data);
    }
  }
  return calls;
}

std::vector<std::uint8_t> ScriptedLine::WrittenBytes() const {
  std::vector<std::uint8_t> bytes;
  for (const auto& call : WriteCalls()) {
    bytes.insert(bytes.end(), call.begin(), call.end());
  }
  return bytes;
}

std::vector<std::size_t> ScriptedLine::ReadSizes() const {
  std::vector<std::size_t> sizes;
  for (const PortEvent& event : events_) {
    if (event.kind == PortEvent::Kind::Read) {
      sizes.push_back(event.requested);
    }
  }
  return sizes;
}

std::size_t ScriptedLine::ReadCount() const { return ReadSizes().size(); }

bool ScriptedLine::Closed() const {
  return std::any_of(events_.begin(), events_.end(),
                     [](const PortEvent& event) { return event.kind == PortEvent::Kind::Close; });
}

ScriptedPort::ScriptedPort() : ScriptedPort(std::make_shared<ScriptedLine>()) {}

ScriptedPort::ScriptedPort(std::shared_ptr<ScriptedLine> line) : line_(std::move(line)) {}

// Destroying the port is what logs Close. The line lives on while a test still holds a pointer to
// it.
ScriptedPort::~ScriptedPort() { line_->Close(); }

bool ScriptedPort::SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) {
  PortEvent event{PortEvent::Kind::SetQueueSizes};
  event.inputQueue = inputQueue;
  event.outputQueue = outputQueue;
  return line_->Configure(std::move(event));
}

bool ScriptedPort::SetState(const serial::DCB& dcb) {
  PortEvent event{PortEvent::Kind::SetState};
  event.dcb = dcb;
  return line_->Configure(std::move(event));
}

bool ScriptedPort::SetTimeouts(const serial::COMMTIMEOUTS& timeouts) {
  PortEvent event{PortEvent::Kind::SetTimeouts};
  event.timeouts = timeouts;
  return line_->Configure(std::move(event));
}

bool ScriptedPort::Escape(serial::CommFunction function) {
  PortEvent event{PortEvent::Kind::Escape};
  event.function = function;
  return line_->Configure(std::move(event));
}

serial::ReadResult ScriptedPort::Read(std::span<std::uint8_t> buffer) {
  return line_->Read(buffer);
}

serial::WriteResult ScriptedPort::Write(std::span<const std::uint8_t> data) {
  return line_->Write(data);
}

bool ScriptedPort::Flush() { return line_->Configure(PortEvent{PortEvent::Kind::Flush}); }

serial::PortError ScriptedPort::LastError() const { return {}; }

void ScriptedOpener::Offer(std::shared_ptr<ScriptedLine> line) {
  answers_.push_back(std::move(line));
}

void ScriptedOpener::Refuse() { answers_.push_back(nullptr); }

// A queued nullptr and an empty queue both leave line null, so both refuse. The name is recorded
// first, which keeps refused attempts in RequestedNames.
std::unique_ptr<serial::Port> ScriptedOpener::Open(std::string_view name) {
  names_.emplace_back(name);
  std::shared_ptr<ScriptedLine> line;
  if (!answers_.empty()) {
    line = std::move(answers_.front());
    answers_.pop_front();
  }
  if (!line) {
    lastError_ = kRefusedText;
    return nullptr;
  }
  // A success clears the text left by an earlier refusal.
  lastError_.clear();
  return std::make_unique<ScriptedPort>(std::move(line));
}

}  // namespace testsupport
