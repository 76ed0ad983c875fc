// The register end of a link line as the benchmark counts it: how many requests the PC sent
// and how many closing sequences, whoever plays the register.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace bench {

class PolledLine {
 public:
  virtual ~PolledLine() = default;
  // The device the PC opens.
  virtual const std::string& Path() const = 0;
  virtual std::size_t Requests() const = 0;
  virtual std::size_t Closings() const = 0;
  // Blocks until at least count requests have come; false when timeout passed first.
  virtual bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const = 0;
};

}  // namespace bench
