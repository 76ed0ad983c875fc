// The Russian texts of a run for a person: the summary at the end, under the captions of the
// test windows, and the one live line that a terminal shows meanwhile.
#pragma once

#include <string>

#include "run_report.h"

namespace cli {

// The identification number for the screen: Windows-1251 bytes as UTF-8.
std::string IdText(const std::string& cp1251);
// "COM1 (/dev/ttyUSB0)", or the one of the two that says it all.
std::string PortText(const PortDescription& line);

std::string LinkSummaryText(const LinkDescription& description, const LinkReport& report);
std::string ScaleSummaryText(const ScaleDescription& description, const ScaleReport& report);

// Short enough for a terminal of 80 columns with counters of seven digits: the link's
// line gives the five error counters as one sum.
std::string LinkLiveLine(const LinkReport& report);
std::string ScaleLiveLine(const ScaleReport& report);

}  // namespace cli
