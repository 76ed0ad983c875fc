// The device end on Linux: the master of a pseudo-terminal pair.
#include "device_end.h"
#include "pty_pair.h"

namespace serialtest {

namespace {

// Plays the device side of a serial line by forwarding to the pseudo-terminal pair it owns: the
// tests send and receive on the master while the port opens the slave path.
class PtyDeviceEnd final : public DeviceEnd {
 public:
  bool Ok() const override { return pair_.Ok(); }
  std::string Error() const override { return pair_.Error(); }
  std::string PortDevice() const override { return pair_.SlavePath(); }
  bool Send(std::span<const std::uint8_t> bytes) override { return pair_.WriteToMaster(bytes); }
  std::vector<std::uint8_t> Receive(std::size_t maxBytes,
                                    std::chrono::milliseconds timeout) override {
    return pair_.ReadFromMaster(maxBytes, timeout);
  }
  // Closing the master hangs up the slave, much as a pulled adapter would.
  void Vanish() override { pair_.CloseMaster(); }
  // Empty for any behaviour, which PortFixture::Shows() takes as a yes.
  std::string WhyNot(Behaviour) const override { return {}; }

 private:
  testsupport::PtyPair pair_;
};

}  // namespace

std::string DeviceThatIsNoSerialLine() { return "/dev/null"; }

std::unique_ptr<DeviceEnd> DeviceEnd::Create() { return std::make_unique<PtyDeviceEnd>(); }

}  // namespace serialtest
