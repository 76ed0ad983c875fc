// A private X display for one test: Xvfb on a free display number, no TCP, stopped by its PID.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "child_process.h"

namespace e2e {

class XvfbDisplay {
 public:
  static constexpr auto kStartLimit = std::chrono::seconds{10};

  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Ok() const { return !name_.empty(); }
  const std::string& Error() const { return error_; }
  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

 private:
  std::unique_ptr<testsupport::ChildProcess> server_;
  std::string name_;
  std::string error_;
};

}  // namespace e2e
