/*
 * Translates a line speed and a LineFormat into the device-control record of the serial layer.
 */
#include "endpoint.h"

namespace sim {

namespace {

serial::ParityMode ParityOf(Parity parity) {
  switch (parity) {
    case Parity::Even:
      return serial::ParityMode::Even;
    case Parity::Odd:
      return serial::ParityMode::Odd;
    case Parity::None:
      break;
  }
  return serial::ParityMode::None;
}

}  // namespace

serial::DCB DeviceControlFor(int baud, const LineFormat& format) {
  serial::DCB dcb;
  dcb.BaudRate = baud > 0 ? static_cast<std::uint32_t>(baud) : 0;
  dcb.ByteSize = static_cast<std::uint8_t>(format.dataBits);
  dcb.Parity = ParityOf(format.parity);
  // Any count other than 2 gives one stop bit: 8N2 becomes Two, 8E1 becomes One.
  dcb.StopBits = format.stopBits == 2 ? serial::StopBitsMode::Two : serial::StopBitsMode::One;
  return dcb;
}

}  // namespace sim
