/*
 * Turns a PortError into Russian text that tells the user what to do. PortFailureAdvice picks the
 * sentence for the kind of error, and two formats wrap it: PortHint puts device, advice and OS
 * text on separate lines, while PortFailureLine joins them on one line after the program and COM
 * names. The overloads taking a SystemPortOpener fetch the device and the error from it and pass
 * them on.
 */
#include "port_failure_text.h"

namespace serial {

namespace {

constexpr std::string_view kProgram = "melvik-test";
constexpr std::string_view kUsualGroup = "dialout";
constexpr std::string_view kSettingsFile = "melvik.ini";

// When the owning group is unknown, the command names kUsualGroup and the wording adds that the
// device may belong to another group.
std::string PermissionAdvice(const PortError& error) {
  const bool known = !error.deviceGroup.empty();
  const std::string group = known ? error.deviceGroup : std::string(kUsualGroup);
  std::string text = "Нет прав на устройство: добавьте себя в группу " + group;
  text += known ? ", которой оно принадлежит," : " (или в ту, которой оно принадлежит)";
  text += " командой sudo usermod -aG " + group + " $USER и войдите в систему заново.";
  return text;
}

}  // namespace

std::string PortFailureAdvice(std::string_view comName, const PortError& error) {
  const std::string name(comName);
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a newly added kind. Other leaves the switch for the general sentence at the end.
  switch (error.kind) {
    case PortErrorKind::None:
      return {};
    case PortErrorKind::NoSuchDevice:
      return "Устройство не найдено: адаптер не подключён, или запись " + name +
             " в разделе [Ports] файла " + std::string(kSettingsFile) + " неверна.";
    case PortErrorKind::PermissionDenied:
      return PermissionAdvice(error);
    case PortErrorKind::Busy:
      return "Порт занят другой программой: закройте её и нажмите «Старт» снова.";
    case PortErrorKind::NotSerialLine:
      return "Это не последовательный порт: укажите для " + name + " в разделе [Ports] файла " +
             std::string(kSettingsFile) + " устройство адаптера, например " + ExampleDevice() + ".";
    case PortErrorKind::UnsupportedSetting:
      return "Устройство не принимает настройки линии (скорость или формат символа).";
    case PortErrorKind::DeviceGone:
      return "Устройство пропало во время теста: проверьте адаптер и кабель, затем нажмите "
             "«Старт» снова.";
    case PortErrorKind::Other:
      break;
  }
  return "Порт не открывается.";
}

std::string PortHint(std::string_view comName, std::string_view device,
                     const std::optional<PortError>& problem) {
  std::string hint(device);
  // An empty device gives an empty hint even when there is a problem to report.
  if (device.empty() || !problem || problem->kind == PortErrorKind::None) {
    return hint;
  }
  hint += '\n';
  hint += PortFailureAdvice(comName, *problem);
  if (!problem->osText.empty()) {
    hint += '\n';
    hint += problem->osText;
  }
  return hint;
}

// Empty parts take their brackets with them. A full line has the form "melvik-test: COM2 (device):
// advice [OS text]".
std::string PortFailureLine(std::string_view comName, std::string_view device,
                            const PortError& error) {
  std::string line(kProgram);
  line += ": ";
  line += comName;
  if (!device.empty()) {
    line += " (";
    line += device;
    line += ')';
  }
  line += ": ";
  line += PortFailureAdvice(comName, error);
  if (!error.osText.empty()) {
    line += " [";
    line += error.osText;
    line += ']';
  }
  return line;
}

std::string PortHint(const SystemPortOpener& ports, std::string_view comName) {
  return PortHint(comName, ports.Describe(comName), ports.Problem(comName));
}

// LastError() is not asked by name, unlike Problem() in the hint above, so comName must be the
// port which that error concerns.
std::string PortFailureLine(const SystemPortOpener& ports, std::string_view comName) {
  return PortFailureLine(comName, ports.Describe(comName), ports.LastError());
}

}  // namespace serial
