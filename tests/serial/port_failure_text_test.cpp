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

// Checks the Russian texts that explain a PortError to the user. Two tables of hand-made errors
// feed the parameterised suites: the first asks for the advice as the default audience gets it,
// under the name COM2, and the second names its audience in the row. Rows list fragments that must
// or must not occur, not whole texts, so rewording around a fragment breaks nothing. The plain
// tests at the end fix exact results: no advice without a failure, and how PortHint and
// PortFailureLine lay out the device, the advice and the system's words.
struct AdviceCase {
  std::string_view name;
  PortError error;
  std::vector<std::string> says;     // every one of these is in the advice
  std::vector<std::string> never{};  // and none of these
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AdviceCase; a failing case then shows the row's name instead of the bytes of the struct.
void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

// Every member given, as the compiler asks of an aggregate.
serial::PortErrorDetail Detail(std::string device, bool mapped, std::string group, unsigned mode,
                               std::string holder) {
  return serial::PortErrorDetail{std::move(device), mapped, std::move(group), mode,
                                 std::move(holder)};
}

// The system's words are the same in all rows and no row looks for them, so the tables depend on
// kind and detail alone. The PortHint and PortFailureLine tests cover osText.
PortError Error(PortErrorKind kind, serial::PortErrorDetail detail) {
  return PortError{kind, "os words", std::move(detail)};
}

// Has to stay above both tables: their rows join it into expected strings during dynamic
// initialisation, which runs in order of definition within one source file.
const std::string kExample = serial::ExampleDevice();

// clang-format off
const AdviceCase kAdviceCases[] = {
    {"ComNumberTheSystemDoesNotHave",
     Error(PortErrorKind::NoSuchDevice, Detail("/dev/ttyS1", false, "", 0, "")),
     {"не найдено", "В системе нет порта COM2", "/dev/ttyS1", "[Ports]", "melvik.ini",
      "COM2=" + kExample}},
    {"MappedDeviceThatIsNotThere",
     Error(PortErrorKind::NoSuchDevice, Detail("/dev/ttyUSB3", true, "", 0, "")),
     {"не найдено", "Нет устройства «/dev/ttyUSB3»", "COM2", "[Ports]", "подключите адаптер"},
     {"В системе нет порта"}},
    {"NameWithoutADevice", Error(PortErrorKind::NoSuchDevice, Detail("", true, "", 0, "")),
     {"не найдено", "Имени COM2"}},
    {"MalformedPortsEntryQuotedAsWritten",
     Error(PortErrorKind::BadDeviceName, Detail("ttyUSB0 ;adapter", true, "", 0, "")),
     {"Запись COM2", "[Ports]", "неверна", "«ttyUSB0 ;adapter»", "COM2=" + kExample}},
    {"PermissionWithAGroupToJoin",
     Error(PortErrorKind::PermissionDenied, Detail("", false, "uucp", 0660, "")),
     {"Нет прав", "группу uucp", "sudo usermod -aG uucp $USER", "войдите в систему заново"}},
    {"PermissionWhereTheGroupMayNotReadAndWrite",
     Error(PortErrorKind::PermissionDenied, Detail("", false, "dialout", 0640, "")),
     {"Нет прав", "Режим устройства (0640)", "даже его группе dialout", "администратора"},
     {"usermod"}},
    {"PermissionOfAnOwnerOnlyDeviceOfGroupRoot",
     Error(PortErrorKind::PermissionDenied, Detail("", false, "root", 0600, "")),
     {"Нет прав", "Режим устройства (0600)", "группе root"}, {"usermod", "-aG root"}},
    {"PermissionOfAGroupRootDevice",
     Error(PortErrorKind::PermissionDenied, Detail("", false, "root", 0660, "")),
     {"Нет прав", "группе root", "не следует", "группе dialout"}, {"usermod", "-aG root"}},
    {"PermissionWithoutAKnownGroup",
     Error(PortErrorKind::PermissionDenied, Detail("/dev/ttyUSB0", false, "", 0660, "")),
     {"Нет прав", "dialout", "войдите в систему заново"}, {"-aG root"}},
    {"BusyWithItsHolderNamed",
     Error(PortErrorKind::Busy, Detail("/dev/ttyUSB0", false, "", 0, "minicom (PID 812)")),
     {"занят другой программой", "Его держит minicom (PID 812)", "«Старт»"}},
    {"BusyWithoutAHolderFound", Error(PortErrorKind::Busy, Detail("/dev/ttyUSB0", false, "", 0, "")),
     {"занят другой программой", "«Старт»"}},
    {"NotSerialLine", Error(PortErrorKind::NotSerialLine, Detail("/tmp/notes.txt", true, "", 0, "")),
     {"не последовательный порт", "«/tmp/notes.txt»", "COM2", "[Ports]", "например " + kExample}},
    {"UnsupportedSetting", Error(PortErrorKind::UnsupportedSetting, {}),
     {"не принимает настройки"}},
    {"DeviceGone", Error(PortErrorKind::DeviceGone, {}),
     {"пропало", "адаптер"}},
    {"Other", Error(PortErrorKind::Other, {}), {"не открывается"}},
};
// clang-format on

class PortFailureAdvice : public testing::TestWithParam<AdviceCase> {};

// Rows of one kind keep its variants apart: "/dev/ttyS1" with mapped false must give "В системе
// нет порта COM2", while "/dev/ttyUSB3" with mapped true must not contain "В системе нет порта".
TEST_P(PortFailureAdvice, SaysWhyAndWhatToDoInOneLine) {
  const AdviceCase& c = GetParam();
  // The serial:: is needed, since the bare name means the fixture class in this namespace.
  const std::string advice = serial::PortFailureAdvice("COM2", c.error);
  for (const std::string& part : c.says) {
    EXPECT_NE(advice.find(part), std::string::npos) << "\"" << part << "\" in " << advice;
  }
  for (const std::string& part : c.never) {
    EXPECT_EQ(advice.find(part), std::string::npos) << "\"" << part << "\" in " << advice;
  }
  // PortHint separates its parts with line breaks and PortFailureLine promises a single line, so a
  // break inside the advice would spoil both.
  EXPECT_EQ(advice.find('\n'), std::string::npos);
}

// What the kind alone says comes first, so that the detail only adds to it.
TEST_P(PortFailureAdvice, BeginsWithWhatItsKindAloneSays) {
  const AdviceCase& c = GetParam();
  // Same kind and name, but with osText and detail empty, which leaves the general sentence that
  // any detail must follow.
  const std::string alone = serial::PortFailureAdvice("COM2", PortError{c.error.kind, "", {}});
  // With a start position of 0, rfind tries only the beginning of the string, so this is a prefix
  // test; a match further on does not count.
  EXPECT_EQ(serial::PortFailureAdvice("COM2", c.error).rfind(alone, 0), 0U) << alone;
}

// No advice of one kind may stand for another: each text is its own.
TEST_P(PortFailureAdvice, DiffersFromTheAdviceOfEveryOtherKind) {
  const AdviceCase& c = GetParam();
  // Rows of the same kind, the row itself among them, are passed over, because their texts may
  // rightly be equal.
  for (const AdviceCase& other : kAdviceCases) {
    if (other.error.kind != c.error.kind) {
      EXPECT_NE(serial::PortFailureAdvice("COM2", c.error),
                serial::PortFailureAdvice("COM2", other.error))
          << other.name;
    }
  }
}

// The row names become test names, so they must be unique within the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PortFailureAdvice, testing::ValuesIn(kAdviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A console user given the device's path: no [Ports] entry to mend and no Start button to
// press; every kind still names its cause.
struct AudienceCase {
  std::string_view name;
  PortError error;
  // Handed on as the third argument, which the calls for AdviceCase leave to its default.
  serial::AdviceFor audience;
  std::vector<std::string> says;
  // This is where the audience shows: a busy device held by minicom must mention «Старт» in the
  // first table, yet must not for a console user.
  std::vector<std::string> never;
};

void PrintTo(const AudienceCase& c, std::ostream* os) { *os << c.name; }

constexpr serial::AdviceFor kConsoleDevice{.devicePath = true, .console = true};
// A console user who gave a COM name: [Ports] still applies, and MissingComPortFromTheConsole
// requires it, but «Старт» does not.
constexpr serial::AdviceFor kConsolePort{.devicePath = false, .console = true};

// clang-format off
const AudienceCase kAudienceCases[] = {
    {"MissingDevicePath",
     Error(PortErrorKind::NoSuchDevice, Detail("/dev/ttyUSB9", false, "", 0, "")), kConsoleDevice,
     {"не найдено", "Нет устройства «/dev/ttyUSB9»", "проверьте путь"},
     {"[Ports]", "melvik.ini", "В системе нет порта"}},
    {"DevicePathThatIsNoSerialLine",
     Error(PortErrorKind::NotSerialLine, Detail("/tmp/notes.txt", false, "", 0, "")),
     kConsoleDevice, {"не последовательный порт", "«/tmp/notes.txt»", "например " + kExample},
     {"[Ports]", "melvik.ini"}},
    {"MalformedDevicePath",
     Error(PortErrorKind::BadDeviceName, Detail("/dev/tty USB0", false, "", 0, "")),
     kConsoleDevice, {"неверно"}, {"[Ports]", "melvik.ini"}},
    {"HeldDeviceFromTheConsole",
     Error(PortErrorKind::Busy, Detail("/dev/ttyUSB0", false, "", 0, "minicom (PID 812)")),
     kConsoleDevice, {"Его держит minicom (PID 812)", "запустите команду снова"}, {"«Старт»"}},
    {"GoneDeviceFromTheConsole", Error(PortErrorKind::DeviceGone, {}), kConsolePort,
     {"пропало", "запустите команду снова"}, {"«Старт»"}},
    {"MissingComPortFromTheConsole",
     Error(PortErrorKind::NoSuchDevice, Detail("/dev/ttyS1", false, "", 0, "")), kConsolePort,
     {"В системе нет порта COM2", "[Ports]"}, {"«Старт»"}},
};
// clang-format on

class AdviceAudience : public testing::TestWithParam<AudienceCase> {};

TEST_P(AdviceAudience, SpeaksOfWhatTheUserHas) {
  const AudienceCase& c = GetParam();
  // With a device path the user typed no COM name, so the path itself is the port's name:
  // "/dev/ttyUSB9" in MissingDevicePath, but "COM2" under kConsolePort.
  const std::string name = c.audience.devicePath ? c.error.detail.device : "COM2";
  const std::string advice = serial::PortFailureAdvice(name, c.error, c.audience);
  for (const std::string& part : c.says) {
    EXPECT_NE(advice.find(part), std::string::npos) << "\"" << part << "\" in " << advice;
  }
  for (const std::string& part : c.never) {
    EXPECT_EQ(advice.find(part), std::string::npos) << "\"" << part << "\" in " << advice;
  }
  // Built with the same name and audience as the full advice, so that only osText and detail
  // differ between the two.
  const std::string alone =
      serial::PortFailureAdvice(name, PortError{c.error.kind, "", {}}, c.audience);
  EXPECT_EQ(advice.rfind(alone, 0), 0U) << alone;
}

INSTANTIATE_TEST_SUITE_P(Audiences, AdviceAudience, testing::ValuesIn(kAudienceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortFailureAdvice, IsEmptyWithoutAFailure) {
  EXPECT_EQ(serial::PortFailureAdvice("COM1", PortError{}), "");
}

// A missing error and a default PortError count alike, and neither leaves a trailing line break.
// An empty device gives an empty hint even when a failure is known, as the COM0 line shows.
TEST(PortHint, IsTheDeviceAloneWhileNothingIsKnownAgainstIt) {
  EXPECT_EQ(serial::PortHint("COM1", "/dev/ttyUSB0", std::nullopt), "/dev/ttyUSB0");
  EXPECT_EQ(serial::PortHint("COM1", "/dev/ttyUSB0", PortError{}), "/dev/ttyUSB0");
  EXPECT_EQ(serial::PortHint("COM0", "", PortError{PortErrorKind::NoSuchDevice, "x", {}}), "");
}

// The expected text calls PortFailureAdvice itself, so only the order of the parts and the line
// breaks are fixed here, not the wording.
TEST(PortHint, PutsTheAdviceAndTheOsWordsUnderTheDevice) {
  const PortError busy{PortErrorKind::Busy, "/dev/ttyUSB0: held exclusively", {}};
  EXPECT_EQ(serial::PortHint("COM1", "/dev/ttyUSB0", busy),
            "/dev/ttyUSB0\n" + serial::PortFailureAdvice("COM1", busy) +
                "\n/dev/ttyUSB0: held exclusively");
}

TEST(PortFailureLine, IsOneLineWithProgramPortDeviceAdviceAndOsWords) {
  // The detail's device is left empty, so the path in round brackets can only come from the second
  // argument of PortFailureLine.
  const PortError denied{PortErrorKind::PermissionDenied, "/dev/ttyUSB0: Permission denied",
                         Detail("", false, "dialout", 0660, "")};
  const std::string line = serial::PortFailureLine("COM3", "/dev/ttyUSB0", denied);
  EXPECT_EQ(line, "melvik-test: COM3 (/dev/ttyUSB0): " + serial::PortFailureAdvice("COM3", denied) +
                      " [/dev/ttyUSB0: Permission denied]");
}

}  // namespace
