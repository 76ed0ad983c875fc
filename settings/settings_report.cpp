#include "settings_report.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "profile_path.h"
#include "profile_text.h"
#include "settings_keys.h"
#include "settings_path.h"

namespace {

using namespace settingskeys;

constexpr std::size_t kBytesPerMegabyte = std::size_t{1} << 20;
constexpr std::size_t kWeightReadLength = kWeightReadSize - 1;
constexpr std::string_view kDefaultsTaken = "взяты значения по умолчанию.";

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string Pair(const TSettingsNote& note) { return note.name + "=" + note.value; }

// "SerialPC=abc (читается как 0)" when the number read is not the text written.
std::string PairAsRead(const TSettingsNote& note) {
  std::string text = Pair(note);
  if (note.value != std::to_string(note.taken)) {
    text += " (читается как " + std::to_string(note.taken) + ")";
  }
  return text;
}

std::string LinePrefix(int line) { return "Строка " + std::to_string(line) + ": "; }

std::string FileLine(const TSettingsReport& report) {
  using profile::FileStatus;
  if (report.path.empty()) {
    return "Текущая папка неизвестна, файл " + std::string(kSettingsFileName) +
           " не прочитан: " + std::string(kDefaultsTaken);
  }
  switch (report.status) {
    case FileStatus::Read:
      return "Настройки из файла " + report.path;
    case FileStatus::Missing:
      return "Файл настроек " + report.path + " не найден: " + std::string(kDefaultsTaken);
    case FileStatus::NotAFile:
      return report.path + " — не файл: " + std::string(kDefaultsTaken);
    case FileStatus::TooLarge:
      return "Файл настроек " + report.path + " больше " +
             std::to_string(profile::kMaxProfileFileSize / kBytesPerMegabyte) +
             " МБ и не прочитан: " + std::string(kDefaultsTaken);
    case FileStatus::Unreadable:
      break;
  }
  return "Файл настроек " + report.path +
         " не читается (нет прав или он занят): " + std::string(kDefaultsTaken);
}

}  // namespace

TSettingsReport DescribeSettingsFile(const std::string& currentDirectory,
                                     const TSettingsLimits& limits) {
  TSettingsReport report;
  report.limits = limits;
  report.path = SettingsFilePath(currentDirectory);
  if (report.path.empty()) return report;
  const profile::FileContent file = profile::ReadBoundedFile(report.path);
  report.status = file.status;
  if (file.status == profile::FileStatus::Read) {
    TSettingsNotes notes = CheckSettingsText(file.content, limits);
    report.notes = std::move(notes.notes);
    report.unlistedNotes = notes.unlisted;
  } else if (file.status == profile::FileStatus::Missing) {
    report.otherCaseNames = profile::NamesInOtherCase(currentDirectory, kSettingsFileName);
  }
  return report;
}

std::vector<std::string> SettingsReportLines(const TSettingsReport& report) {
  std::vector<std::string> lines{FileLine(report)};
  for (const std::string& name : report.otherCaseNames) {
    lines.push_back("В папке есть " + Quoted(name) + ": файл должен называться " +
                    std::string(kSettingsFileName) + ", строчными буквами.");
  }
  for (const TSettingsNote& note : report.notes) {
    lines.push_back(SettingsNoteText(note, report.limits));
  }
  if (report.unlistedNotes > 0) {
    lines.push_back("…и ещё замечаний: " + std::to_string(report.unlistedNotes) + ".");
  }
  return lines;
}

std::string SettingsNoteText(const TSettingsNote& note, const TSettingsLimits& limits) {
  const std::string at = LinePrefix(note.line);
  const std::string linkPorts = std::to_string(limits.linkPorts);
  switch (note.problem) {
    case TSettingsProblem::NoParamsSection:
      return "Раздела [" + std::string(kParamsSection) + "] нет: " + std::string(kDefaultsTaken);
    case TSettingsProblem::LineOutsideSection:
      return at + Quoted(note.name) + " стоит до первого раздела и пропущена.";
    case TSettingsProblem::BrokenSectionLine:
      return at + Quoted(note.name) + " — нет закрывающей скобки «]», строка пропущена.";
    case TSettingsProblem::UnknownSection:
      return at + "раздел [" + note.name + "] неизвестен, его строки пропущены (известны [" +
             std::string(kParamsSection) + "] и [" + std::string(kPortsSection) + "]).";
    case TSettingsProblem::RepeatedSection:
      return at + "раздел [" + note.name + "] повторяется, его строки пропущены: действует " +
             "первый, в строке " + std::to_string(note.firstLine) + ".";
    case TSettingsProblem::UnknownKey:
      return at + "ключ " + Quoted(note.name) + " неизвестен в своём разделе, строка пропущена.";
    case TSettingsProblem::RepeatedKey:
      return at + "ключ " + note.name + " повторяется, строка пропущена: действует первый, в " +
             "строке " + std::to_string(note.firstLine) + ".";
    case TSettingsProblem::KeyWithoutValue:
      return at + "у ключа " + note.name + " нет знака «=», взято значение по умолчанию " +
             (profile::EqualNoCase(note.name, kWeight) ? std::string(kDefaultWeight)
                                                       : std::to_string(note.taken)) +
             ".";
    case TSettingsProblem::EmptyValue:
      return at + "у ключа " + note.name + " пустое значение, взято значение по умолчанию " +
             std::to_string(note.taken) + ".";
    case TSettingsProblem::LinkPortNotSelected:
      return at + PairAsRead(note) + ": порт связи не выбран (допустимо от 1 до " + linkPorts +
             ").";
    case TSettingsProblem::LinkPortPastLast:
      return at + PairAsRead(note) + ": такого порта нет, выбран последний, Com" + linkPorts + ".";
    case TSettingsProblem::SpeedNotListed:
      return at + PairAsRead(note) +
             ": такой скорости нет в списке, список сохраняет прежний выбор.";
    case TSettingsProblem::ScalePortNotSelected:
      return at + PairAsRead(note) + ": порт весового адаптера не выбран (допустимо от 1 до " +
             std::to_string(limits.scalePorts) + ").";
    case TSettingsProblem::WatchdogNeverFires:
      return at + PairAsRead(note) +
             ": тест весового адаптера не будет сообщать об отсутствии запросов.";
    case TSettingsProblem::WeightCut:
      return at + Pair(note) + ": длиннее " + std::to_string(kWeightReadLength) +
             " знаков, взято " + Quoted(std::string_view(note.value).substr(0, kWeightReadLength)) +
             ".";
    case TSettingsProblem::WeightReplaced:
      break;
  }
  return at + Pair(note) + ": это не вес вида 000,000, взято " + std::string(kDefaultWeight) + ".";
}
