// What both plain copies of the main window (Qt and Win32) take from its design: the lists'
// sizes and the items the benchmark's settings select, and the counter rows' places, in
// design pixels.
#pragma once

namespace bench::main_window {

constexpr int kPortCount = 8;
constexpr int kPortColumns = 4;
constexpr int kPortItem = 0;  // Com1, as the benchmark's settings choose
constexpr int kRateColumns = 3;
constexpr int kRateItem = 11;  // 300 ms
constexpr int kRegisterCount = 17;
constexpr int kRegisterItem = 1;
constexpr int kSpeedItem = 10;  // 38400

// Counter rows: edit boxes at Left 187 (80 x 24), labels at Left 0 (180 x 16).
constexpr int kCounterEditLeft = 187;
constexpr int kCounterEditWidth = 80;
constexpr int kCounterEditHeight = 24;
constexpr int kCounterLabelWidth = 180;
constexpr int kCounterLabelHeight = 16;

}  // namespace bench::main_window
