// A property check for fuzz targets: a broken property aborts, so that libFuzzer keeps the
// input that broke it as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
  std::abort();
}

}  // namespace fuzzcheck

#define FUZZ_CHECK(condition)                            \
  do {                                                   \
    if (!(condition)) {                                  \
      ::fuzzcheck::Fail(#condition, __FILE__, __LINE__); \
    }                                                    \
  } while (false)
