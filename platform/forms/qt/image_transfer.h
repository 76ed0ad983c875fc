// How painted windows reach the X server. Qt hands a window's pixels over in shared memory by
// default, and before it paints over a region that the server may still be reading from there
// it waits for the server: a round trip, and a completion event that wakes both of Qt's
// threads. The windows here repaint a counter or two after every poll, up to the display's
// rate, where that wait costs more than copying a few kilobytes through the connection.
#pragma once

namespace forms::detail {

// The value of QT_XCB_NO_MITSHM that the program runs with: the user's own when it is set,
// otherwise "1" (copy through the connection). Qt reads the variable as set or not set.
const char* ImageTransferSetting(const char* userSetting);

// Sets QT_XCB_NO_MITSHM as ImageTransferSetting says, before Qt connects to the display.
void PreferCopiedImages();

}  // namespace forms::detail
