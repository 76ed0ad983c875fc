// How fast a scale server reacts inside itself: for each weight request, from the return of
// the read(2) that brought the request's last byte to the return of the write(2) that took the
// reply's last byte, as the kernel traced the server's calls on its port (port_calls.h).
//
// Seen on traces of the program and of the bare ServeScalePass loop alike: the requester writes
// its eight bytes in one call, and the server's first read(2) after its poll() wakes takes all
// eight (the port's intake asks for a whole chunk; ServeScalePass's one-byte and seven-byte
// reads are then served from the port's own queue, without a call); the reply goes out as the
// weight field and the zero tail, two write(2) calls of 6 and 11 bytes. Between two requests the
// server's port reads return -EAGAIN only. So within a request's window the last read that
// returned bytes before the reply's first write brought the request's last byte (were a request
// to come in parts, its last part), and the reply's last byte left with the write that brings
// the bytes written to a whole reply, however many calls that takes.
#pragma once

#include <cstddef>
#include <vector>

#include "port_calls.h"

namespace bench {

// A request as its requester sent it: from just before its write until the next one was due.
struct RequestWindow {
  Clock::time_point sent;
  Clock::time_point due;
};

struct ScaleReactions {
  std::vector<double> latenciesMs;  // of the requests answered within their window
  std::size_t late = 0;             // no whole reply written within the window
  std::size_t reads = 0;            // calls that returned bytes, of the answered requests
  std::size_t writes = 0;
};

// calls of the server's threads in the order of their returns; windows in order.
ScaleReactions ReactionsToRequests(const std::vector<PortCall>& calls,
                                   const std::vector<RequestWindow>& windows,
                                   std::size_t replyLength);

}  // namespace bench
