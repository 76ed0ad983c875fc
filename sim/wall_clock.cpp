#include "wall_clock.h"

#include <array>
#include <cstdio>

namespace sim {

std::string FormatWallClock(std::chrono::system_clock::time_point time,
                            std::chrono::minutes utcOffset) {
  using namespace std::chrono;
  // floor cuts towards the past even before 1970, so the time of day below never becomes negative.
  const auto local = floor<milliseconds>(time) + utcOffset;
  const auto day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss clock{local - day};
  // The sign is printed on its own, so hours and minutes must come from a positive value: -90
  // minutes gives '-', 90 / 60 = 1 and 90 % 60 = 30, printed as -01:30.
  const minutes offset = utcOffset < minutes{0} ? -utcOffset : utcOffset;
  std::array<char, 128> text{};  // room for any value the fields can hold
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ld%c%02ld:%02ld",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long>(clock.hours().count()),
                static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()),
                static_cast<long>(clock.subseconds().count()), utcOffset < minutes{0} ? '-' : '+',
                static_cast<long>(offset.count() / 60), static_cast<long>(offset.count() % 60));
  return text.data();
}

}  // namespace sim
