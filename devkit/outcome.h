// A step's result as a value: done, or failed with the reason. The tests turn it into an
// assertion, the benchmark into a note; neither needs the other's library for it.
#pragma once

#include <string>
#include <utility>

namespace testsupport {

class Outcome {
 public:
  static Outcome Done() { return Outcome(true, {}); }
  static Outcome Failed(std::string why) { return Outcome(false, std::move(why)); }

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Why the step failed; empty when it was done.
  const std::string& Error() const { return error_; }

 private:
  Outcome(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}

  bool ok_;
  std::string error_;
};

}  // namespace testsupport
