// BuildCommDCB on arbitrary text: a failed parse leaves the record exactly as it was; a
// successful one depends on the text alone, gives settings in range, and reads back the same
// from the plain mode string that states them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "serial_port.h"

namespace {

using serial::DCB;
using serial::DtrControl;
using serial::ParityMode;
using serial::RtsControl;
using serial::StopBitsMode;

constexpr std::uint8_t kFewestDataBits = 5;
constexpr std::uint8_t kMostDataBits = 8;

// A record unlike anything the parser writes, so that a partial write would show.
DCB UnusualRecord() {
  DCB dcb;
  dcb.BaudRate = 4242;
  dcb.ByteSize = 3;
  dcb.Parity = ParityMode::Mark;
  dcb.StopBits = StopBitsMode::OnePointFive;
  dcb.fDtrControl = DtrControl::Handshake;
  dcb.fRtsControl = RtsControl::Toggle;
  dcb.fOutX = true;
  dcb.fInX = true;
  dcb.fOutxCtsFlow = true;
  dcb.fOutxDsrFlow = true;
  return dcb;
}

char ParityLetter(ParityMode parity) {
  switch (parity) {
    case ParityMode::None:
      return 'N';
    case ParityMode::Odd:
      return 'O';
    case ParityMode::Even:
      return 'E';
    case ParityMode::Mark:
      return 'M';
    case ParityMode::Space:
      return 'S';
  }
  FUZZ_CHECK(!"parity outside its values");
}

std::string_view StopBitsText(StopBitsMode stopBits) {
  switch (stopBits) {
    case StopBitsMode::One:
      return "1";
    case StopBitsMode::OnePointFive:
      return "1.5";
    case StopBitsMode::Two:
      return "2";
  }
  FUZZ_CHECK(!"stop bits outside their values");
}

// The record's settings written out as "speed,parity,bits,stop".
std::string PlainModeString(const DCB& dcb) {
  std::string mode = std::to_string(dcb.BaudRate);
  mode += ',';
  mode += ParityLetter(dcb.Parity);
  mode += ',';
  mode += std::to_string(dcb.ByteSize);
  mode += ',';
  mode += StopBitsText(dcb.StopBits);
  return mode;
}

void CheckParsed(const DCB& dcb) {
  FUZZ_CHECK(dcb.BaudRate > 0);
  FUZZ_CHECK(dcb.ByteSize >= kFewestDataBits && dcb.ByteSize <= kMostDataBits);
  // No handshake can be named, so none may be left on.
  FUZZ_CHECK(!dcb.fOutX && !dcb.fInX && !dcb.fOutxCtsFlow && !dcb.fOutxDsrFlow);
  FUZZ_CHECK(dcb.fDtrControl == DtrControl::Enable);
  FUZZ_CHECK(dcb.fRtsControl == RtsControl::Enable);

  DCB again;
  FUZZ_CHECK(serial::BuildCommDCB(PlainModeString(dcb), again));
  FUZZ_CHECK(again == dcb);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view mode(reinterpret_cast<const char*>(data), size);

  const DCB zeroStart{};
  const DCB unusualStart = UnusualRecord();
  DCB fromZero = zeroStart;
  DCB fromUnusual = unusualStart;
  const bool parsedFromZero = serial::BuildCommDCB(mode, fromZero);
  const bool parsedFromUnusual = serial::BuildCommDCB(mode, fromUnusual);

  FUZZ_CHECK(parsedFromZero == parsedFromUnusual);
  if (!parsedFromZero) {
    FUZZ_CHECK(fromZero == zeroStart);
    FUZZ_CHECK(fromUnusual == unusualStart);
    return 0;
  }
  // Every setting comes from the text, none from what the record held before.
  FUZZ_CHECK(fromZero == fromUnusual);
  CheckParsed(fromZero);
  return 0;
}
