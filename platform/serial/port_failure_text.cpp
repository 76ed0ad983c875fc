#include "port_failure_text.h"

namespace serial {

namespace {

constexpr std::string_view kProgram = "melvik-test";
constexpr std::string_view kUsualGroup = "dialout";
// Joining it would give the user far more than the device.
constexpr std::string_view kSystemGroup = "root";
constexpr std::string_view kSettingsFile = "melvik.ini";
constexpr unsigned kGroupReadWrite = 060;
constexpr int kOctal = 8;

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string InPortsSection() { return " в разделе [Ports] файла " + std::string(kSettingsFile); }

std::string Octal(unsigned mode) {
  std::string digits;
  for (int i = 0; i < 3; ++i) {
    digits.insert(digits.begin(), static_cast<char>('0' + mode % kOctal));
    mode /= kOctal;
  }
  return "0" + digits;
}

std::string JoinGroupAdvice(std::string_view group) {
  const std::string name(group);
  return " Добавьте себя в группу " + name + " командой sudo usermod -aG " + name +
         " $USER и войдите в систему заново.";
}

std::string MissingDevice(const std::string& com, const PortErrorDetail& detail) {
  if (detail.device.empty()) {
    return " Имени " + com + " не соответствует ни одно устройство.";
  }
  if (detail.mapped) {
    return " Нет устройства " + Quoted(detail.device) + ", указанного для " + com +
           InPortsSection() + ": подключите адаптер или исправьте запись.";
  }
  const std::string device = detail.device == com ? "" : " (" + detail.device + ")";
  return " В системе нет порта " + com + device + ": подключите адаптер или укажите его" +
         InPortsSection() + ", например " + com + "=" + ExampleDevice() + ".";
}

std::string NoPermission(const PortErrorDetail& detail) {
  if (detail.group.empty()) {
    return " Добавьте себя в группу, которой принадлежит устройство (обычно " +
           std::string(kUsualGroup) + "), и войдите в систему заново.";
  }
  if (detail.mode != 0 && (detail.mode & kGroupReadWrite) != kGroupReadWrite) {
    return " Режим устройства (" + Octal(detail.mode) +
           ") не разрешает чтение и запись даже его группе " + detail.group +
           ": попросите администратора открыть доступ к нему (например, правилом udev).";
  }
  if (detail.group == kSystemGroup) {
    return " Устройство принадлежит группе " + detail.group +
           ", добавлять себя в которую не следует: попросите администратора отдать его группе " +
           std::string(kUsualGroup) + " (например, правилом udev).";
  }
  return JoinGroupAdvice(detail.group);
}

// How the user tries again: the window's Start button, or the console command run anew.
std::string TryAgain(const AdviceFor& audience) {
  return audience.console ? "запустите команду снова" : "нажмите «Старт» снова";
}

std::string HeldPort(const PortErrorDetail& detail, const AdviceFor& audience) {
  if (!detail.holder.empty()) {
    return " Его держит " + detail.holder + ": закройте эту программу и " + TryAgain(audience) +
           ".";
  }
  const std::string command = detail.device.empty() ? "" : HolderLookupCommand(detail.device);
  if (command.empty()) {
    return " Закройте её (например, другую копию этой программы) и " + TryAgain(audience) + ".";
  }
  return " Закройте её и " + TryAgain(audience) +
         "; какая программа держит порт, покажет команда " + command + ".";
}

// A device named by its path, not by a COM number: no [Ports] entry stands behind it.
std::string DevicePathCause(const std::string& device, const PortError& error) {
  switch (error.kind) {
    case PortErrorKind::NoSuchDevice:
      return " Нет устройства " + Quoted(device) + ": подключите адаптер или проверьте путь.";
    case PortErrorKind::NotSerialLine:
      return " " + Quoted(device) + " — не линия адаптера: укажите его устройство, например " +
             ExampleDevice() + ".";
    case PortErrorKind::None:
    case PortErrorKind::BadDeviceName:
    case PortErrorKind::PermissionDenied:
    case PortErrorKind::Busy:
    case PortErrorKind::UnsupportedSetting:
    case PortErrorKind::DeviceGone:
    case PortErrorKind::Other:
      break;
  }
  return {};
}

// The first sentence names the kind of failure; the sentences after it, the specific cause
// and what to do, where the detail tells them.
std::string Headline(const std::string& com, PortErrorKind kind, const AdviceFor& audience) {
  switch (kind) {
    case PortErrorKind::None:
      return {};
    case PortErrorKind::NoSuchDevice:
      return "Устройство не найдено.";
    case PortErrorKind::BadDeviceName:
      if (audience.devicePath) return "Имя устройства " + Quoted(com) + " неверно.";
      return "Запись " + com + InPortsSection() + " неверна.";
    case PortErrorKind::PermissionDenied:
      return "Нет прав на устройство.";
    case PortErrorKind::Busy:
      return "Порт занят другой программой.";
    case PortErrorKind::NotSerialLine:
      return "Это не последовательный порт.";
    case PortErrorKind::UnsupportedSetting:
      return "Устройство не принимает настройки линии (скорость или формат символа).";
    case PortErrorKind::DeviceGone:
      return "Устройство пропало во время теста: проверьте адаптер и кабель, затем " +
             TryAgain(audience) + ".";
    case PortErrorKind::Other:
      break;
  }
  return "Порт не открывается.";
}

std::string Cause(const std::string& com, const PortError& error, const AdviceFor& audience) {
  const PortErrorDetail& detail = error.detail;
  if (detail == PortErrorDetail{}) {
    return {};  // nothing known beyond the kind
  }
  if (audience.devicePath &&
      (error.kind == PortErrorKind::NoSuchDevice || error.kind == PortErrorKind::NotSerialLine ||
       error.kind == PortErrorKind::BadDeviceName)) {
    return DevicePathCause(detail.device.empty() ? com : detail.device, error);
  }
  switch (error.kind) {
    case PortErrorKind::NoSuchDevice:
      return MissingDevice(com, detail);
    case PortErrorKind::BadDeviceName:
      return detail.device.empty() ? std::string{}
                                   : " Там написано " + Quoted(detail.device) +
                                         ", а нужно устройство адаптера, например " + com + "=" +
                                         ExampleDevice() + ".";
    case PortErrorKind::PermissionDenied:
      return NoPermission(detail);
    case PortErrorKind::Busy:
      return HeldPort(detail, audience);
    case PortErrorKind::NotSerialLine:
      return detail.device.empty()
                 ? std::string{}
                 : " " + Quoted(detail.device) + " — не линия адаптера: укажите для " + com +
                       InPortsSection() + " его устройство, например " + ExampleDevice() + ".";
    case PortErrorKind::None:
    case PortErrorKind::UnsupportedSetting:
    case PortErrorKind::DeviceGone:
    case PortErrorKind::Other:
      break;
  }
  return {};
}

}  // namespace

std::string PortFailureAdvice(std::string_view comName, const PortError& error,
                              const AdviceFor& audience) {
  const std::string com(comName);
  return Headline(com, error.kind, audience) + Cause(com, error, audience);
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

std::string LastOpenFailureText(const SystemPortOpener& ports, std::string_view comName) {
  return PortFailureAdvice(comName, ports.LastError());
}

}  // namespace serial
