#include <cstdio>
#include <string>

#include "diag.h"

namespace diag {

void WriteLine(std::string_view utf8Line) {
  // One write of the whole line, so that lines of other writers never cut into it.
  std::string line(utf8Line);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace diag
