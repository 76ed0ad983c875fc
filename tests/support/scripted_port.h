// A serial port for tests that replays a script of incoming bytes and records every call made
// on it, and an opener that hands such ports out.
//
// The script is a queue of steps that read calls consume in order:
//  - Bytes: bytes waiting on the line; a read takes as many as it asks for, across adjacent
//    Bytes steps, and leaves the rest for the next read.
//  - Silence: the line stays quiet for one read time-out; the read that meets it returns with
//    what it has so far (possibly nothing) and uses it up.
//  - ReadFailure: the read reports failure with what it has so far.
//  - ReportedCount: the read reports a count of its own, placing no byte (a faulty driver).
//  - Endless: every read from here on is filled with one byte value, without end.
// After the last step the line is silent for good: every read times out with nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "serial_port.h"

namespace testsupport {

struct LineStep {
  enum class Kind { Bytes, Silence, ReadFailure, ReportedCount, Endless };
  Kind kind = Kind::Silence;
  std::vector<std::uint8_t> bytes;  // Bytes: the bytes; Endless: the one value
  std::size_t reportedCount = 0;    // ReportedCount only

  static LineStep Bytes(std::vector<std::uint8_t> bytes);
  static LineStep Text(std::string_view text);  // ASCII bytes of text
  static LineStep Silence();
  static LineStep ReadFailure();
  static LineStep ReportedCount(std::size_t count);
  static LineStep Endless(std::uint8_t value);
};

using LineScript = std::vector<LineStep>;

// One call made on a scripted port, in the order made.
struct PortEvent {
  enum class Kind { SetQueueSizes, SetState, SetTimeouts, Escape, Read, Write, Flush, Close };
  explicit PortEvent(Kind eventKind) : kind(eventKind) {}
  Kind kind;
  std::size_t inputQueue = 0;       // SetQueueSizes
  std::size_t outputQueue = 0;      // SetQueueSizes
  serial::DCB dcb{};                // SetState
  serial::COMMTIMEOUTS timeouts{};  // SetTimeouts
  serial::CommFunction function{};  // Escape
  std::size_t requested = 0;        // Read: buffer size asked for
  std::vector<std::uint8_t> data;   // Read: bytes delivered; Write: bytes handed over
};

// The far end of the line and the record of everything done to it; outlives the port, so a
// test can inspect a port that the code under test has already closed.
class ScriptedLine {
 public:
  ScriptedLine() = default;
  explicit ScriptedLine(const LineScript& script);

  ScriptedLine& Add(LineStep step);
  ScriptedLine& Add(const LineScript& script);

  // Escape() calls fail, as modem-control calls do on a pseudo-terminal.
  void SetEscapesFail(bool fail) { escapesFail_ = fail; }
  // Write() calls fail and take nothing.
  void SetWritesFail(bool fail) { writesFail_ = fail; }

  const std::vector<PortEvent>& Events() const { return events_; }
  std::vector<PortEvent::Kind> EventKinds() const;
  // Every Write() call's bytes, one entry per call.
  std::vector<std::vector<std::uint8_t>> WriteCalls() const;
  // All written bytes joined, in order.
  std::vector<std::uint8_t> WrittenBytes() const;
  // The buffer size of every Read() call, in order.
  std::vector<std::size_t> ReadSizes() const;
  std::size_t ReadCount() const;
  bool Closed() const;
  // Steps not yet consumed (an Endless step is never consumed).
  std::size_t PendingSteps() const { return steps_.size(); }

  // Called by ScriptedPort.
  serial::ReadResult Read(std::span<std::uint8_t> buffer);
  serial::WriteResult Write(std::span<const std::uint8_t> data);
  bool Configure(PortEvent event);
  void Close();

 private:
  std::deque<LineStep> steps_;
  std::size_t offset_ = 0;  // bytes of the front Bytes step already delivered
  std::vector<PortEvent> events_;
  bool escapesFail_ = false;
  bool writesFail_ = false;
};

class ScriptedPort final : public serial::Port {
 public:
  ScriptedPort();
  explicit ScriptedPort(std::shared_ptr<ScriptedLine> line);
  ~ScriptedPort() override;
  ScriptedPort(const ScriptedPort&) = delete;
  ScriptedPort& operator=(const ScriptedPort&) = delete;

  ScriptedLine& Line() { return *line_; }
  std::shared_ptr<ScriptedLine> SharedLine() const { return line_; }

  bool SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) override;
  bool SetState(const serial::DCB& dcb) override;
  bool SetTimeouts(const serial::COMMTIMEOUTS& timeouts) override;
  bool Escape(serial::CommFunction function) override;
  serial::ReadResult Read(std::span<std::uint8_t> buffer) override;
  serial::WriteResult Write(std::span<const std::uint8_t> data) override;
  bool Flush() override;
  serial::PortError LastError() const override;

 private:
  std::shared_ptr<ScriptedLine> line_;
};

// Hands out, for each Open() in turn, a port on the next offered line, or refuses. Refuses
// when nothing is offered.
class ScriptedOpener final : public serial::PortOpener {
 public:
  static constexpr std::string_view kRefusedText = "no such port";

  // The next Open() succeeds with a port on line.
  void Offer(std::shared_ptr<ScriptedLine> line);
  // The next Open() fails.
  void Refuse();

  std::unique_ptr<serial::Port> Open(std::string_view name) override;
  serial::PortError LastError() const override { return serial::ErrorFromText(lastError_); }

  const std::vector<std::string>& RequestedNames() const { return names_; }

 private:
  std::deque<std::shared_ptr<ScriptedLine>> answers_;  // nullptr: refuse
  std::vector<std::string> names_;
  std::string lastError_;
};

}  // namespace testsupport
