// The reasons for a failed port in the user interface's words: one case per kind.
#include "port_failure_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "port_map.h"

namespace {

using serial::PortError;
using serial::PortErrorKind;

// The error holds the kind, the system's own words and the name of a group, which only some
// permission cases fill.
struct AdviceCase {
  std::string_view name;
  PortError error;
  std::vector<std::string> says;  // every one of these is in the advice
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the
// struct's bytes.
void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

// PermissionDenied appears twice: with a group given, the advice and its command name that group
// (uucp), and without one they fall back to dialout. A new kind needs a case here, or neither test
// below covers it.
const AdviceCase kAdviceCases[] = {
    {"NoSuchDevice",
     {PortErrorKind::NoSuchDevice, "/dev/ttyUSB0: No such file or directory", {}},
     {"не найдено", "не подключён", "COM2", "[Ports]", "melvik.ini"}},
    {"PermissionDeniedWithTheOwningGroup",
     {PortErrorKind::PermissionDenied, "/dev/ttyUSB0: Permission denied", "uucp"},
     {"Нет прав", "группу uucp", "sudo usermod -aG uucp $USER", "войдите в систему заново"}},
    {"PermissionDeniedWithoutAGroup",
     {PortErrorKind::PermissionDenied, "/dev/ttyUSB0: Permission denied", {}},
     {"Нет прав", "группу dialout", "sudo usermod -aG dialout $USER", "войдите в систему заново"}},
    {"Busy",
     {PortErrorKind::Busy, "/dev/ttyUSB0: Device or resource busy", {}},
     {"занят другой программой"}},
    {"NotSerialLine",
     {PortErrorKind::NotSerialLine, "/dev/tty: a console or terminal of the system", {}},
     {"не последовательный порт", "COM2", "[Ports]", "например " + serial::ExampleDevice()}},
    {"UnsupportedSetting",
     {PortErrorKind::UnsupportedSetting, "line settings: Invalid argument", {}},
     {"не принимает настройки"}},
    {"DeviceGone",
     {PortErrorKind::DeviceGone, "the device has gone away", {}},
     {"пропало", "адаптер"}},
    {"Other", {PortErrorKind::Other, "read: Bad address", {}}, {"не открывается"}},
};

// The suite has the same name as the function under test, so the tests call the function with
// serial:: in front.
class PortFailureAdvice : public testing::TestWithParam<AdviceCase> {};

TEST_P(PortFailureAdvice, SaysWhyAndWhatToDoInOneLine) {
  const AdviceCase& c = GetParam();
  const std::string advice = serial::PortFailureAdvice("COM2", c.error);
  for (const std::string& part : c.says) {
    // Looks for fragments only, so the wording around them may change without breaking the test.
    EXPECT_NE(advice.find(part), std::string::npos) << "\"" << part << "\" in " << advice;
  }
  // PortHint and PortFailureLine build their text around the advice, and a line break inside it
  // would spoil the single line that the latter promises.
  EXPECT_EQ(advice.find('\n'), std::string::npos);
}

// No advice of one kind may stand for another: each text is its own.
TEST_P(PortFailureAdvice, DiffersFromTheAdviceOfEveryOtherKind) {
  const AdviceCase& c = GetParam();
  for (const AdviceCase& other : kAdviceCases) {
    // Skips the case itself and also the other case of the same kind: the two PermissionDenied
    // texts may be alike, and only different kinds have to differ.
    if (other.error.kind != c.error.kind) {
      EXPECT_NE(serial::PortFailureAdvice("COM2", c.error),
                serial::PortFailureAdvice("COM2", other.error))
          << other.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PortFailureAdvice, testing::ValuesIn(kAdviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A default PortError stands for no failure, so callers can pass one without checking first.
TEST(PortFailureAdvice, IsEmptyWithoutAFailure) {
  EXPECT_EQ(serial::PortFailureAdvice("COM1", PortError{}), "");
}

// A missing error and a default one give the same result. The last check shows that an empty
// device wins over a failure: the hint stays empty although NoSuchDevice is given.
TEST(PortHint, IsTheDeviceAloneWhileNothingIsKnownAgainstIt) {
  EXPECT_EQ(serial::PortHint("COM1", "/dev/ttyUSB0", std::nullopt), "/dev/ttyUSB0");
  EXPECT_EQ(serial::PortHint("COM1", "/dev/ttyUSB0", PortError{}), "/dev/ttyUSB0");
  EXPECT_EQ(serial::PortHint("COM0", "", PortError{PortErrorKind::NoSuchDevice, "x", {}}), "");
}

// Fixes the order of the three lines: the device, the advice, then the system's text exactly as it
// stands in the error.
TEST(PortHint, PutsTheAdviceAndTheOsWordsUnderTheDevice) {
  const PortError busy{PortErrorKind::Busy, "/dev/ttyUSB0: held exclusively", {}};
  EXPECT_EQ(serial::PortHint("COM1", "/dev/ttyUSB0", busy),
            "/dev/ttyUSB0\n" + serial::PortFailureAdvice("COM1", busy) +
                "\n/dev/ttyUSB0: held exclusively");
}

TEST(PortFailureLine, IsOneLineWithProgramPortDeviceAdviceAndOsWords) {
  const PortError denied{PortErrorKind::PermissionDenied, "/dev/ttyUSB0: Permission denied",
                         "dialout"};
  // The device comes in round brackets after the port, and the system's words in square brackets
  // at the end. The expected advice is taken from the function itself, so rewording it does not
  // break this test.
  const std::string line = serial::PortFailureLine("COM3", "/dev/ttyUSB0", denied);
  EXPECT_EQ(line, "melvik-test: COM3 (/dev/ttyUSB0): " + serial::PortFailureAdvice("COM3", denied) +
                      " [/dev/ttyUSB0: Permission denied]");
}

}  // namespace
