// The register on a pseudo-terminal whose slave the PC closes and opens again, as the link
// test does between a Stop and the next Start.
#include <gtest/gtest.h>

#include "posix_pc_port.h"
#include "register_fixture.h"

namespace {

using namespace simtest;

const Bytes kGoodReply = {0x0A, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x0D, 0x35, 0x01};

class RegisterCountTest : public RegisterFixture {};

TEST_F(RegisterCountTest, KeepsAnsweringWhenThePcClosesAndReopensThePort) {
  StartRegister({});
  ASSERT_EQ(Poll(1), kGoodReply);
  pc_.reset();
  pc_ = OpenPcPort(register_->PeerPath());
  ASSERT_TRUE(pc_);
  EXPECT_EQ(Poll(1), kGoodReply);
}

}  // namespace
