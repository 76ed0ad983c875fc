/*
 * Holds the help text and the version line as fixed strings; the caller prints them.
 */
#include "usage_text.h"

namespace cli {

// The defaults, ranges and exit codes are plain words here, not taken from the code that applies
// them. A change there, such as another default weight in ScaleRunSettings, has to be repeated in
// this text by hand.
std::string UsageText() {
  // The compiler joins the adjacent literals into one string, so each printed line needs its own
  // \n. The columns are aligned by characters: a Cyrillic letter takes two bytes in UTF-8 but one
  // column. Doubled backslashes print as one.
  return "использование:\n"
         "  melvik-cli link  (--port COMn | --device ПУТЬ) [--speed B] [--register N]\n"
         "                   [--rate МС|random|continuous] [--count N | --duration S]\n"
         "                   [--json] [--trace] [--expect-ok N]\n"
         "  melvik-cli scale (--port COMn | --device ПУТЬ) [--weight 012,500] [--timeout S]\n"
         "                   [--count N | --duration S] [--json] [--trace]\n"
         "                   [--expect-requests N]\n"
         "  melvik-cli -h | --help | --version\n"
         "\n"
         "Тест связи с ЭККА и тест весового адаптера без окна, для сценариев и отчётов.\n"
         "Параметры: --имя ЗНАЧЕНИЕ или --имя=ЗНАЧЕНИЕ, каждый не более одного раза.\n"
         "\n"
         "Порт:\n"
         "  --port COMn      порт через раздел [Ports] файла melvik.ini в текущей папке\n"
         "  --device ПУТЬ    устройство напрямую (в Windows \\\\.\\COMn)\n"
         "\n"
         "link (тест связи):\n"
         "  --speed B        скорость, бит/с, из списка окна (по умолчанию 38400)\n"
         "  --register N     номер ЭККА 0..16 (по умолчанию 1)\n"
         "  --rate МС        частота запросов: 25, 50, ... 300, 500 мс, random или\n"
         "                   continuous (по умолчанию 300)\n"
         "  --expect-ok N    успех, если без ошибок прошло не меньше N запросов\n"
         "\n"
         "scale (тест весового адаптера):\n"
         "  --weight ВЕС     контрольный вес (по умолчанию 000,000)\n"
         "  --timeout S      сторожевой таймер, секунд; 0 выключает (по умолчанию 10)\n"
         "  --expect-requests N  успех, если отвечено не меньше N запросов веса\n"
         "\n"
         "Общие:\n"
         "  --count N        закончить после N запросов\n"
         "  --duration S     закончить через S секунд (без обоих: до Ctrl+C)\n"
         "  --json           в конце один объект JSON на stdout вместо итога\n"
         "  --trace          каждый кадр на stderr в шестнадцатеричном виде\n"
         "\n"
         "Коды выхода: 0 все запросы без ошибок (или ожидание выполнено), 1 ошибка в\n"
         "командной строке, 2 порт не открылся, 3 были ошибки или ожидание не выполнено.\n";
}

// MELVIK_VERSION has to be a macro that expands to a string literal, as it is joined with its
// neighbours at compile time. The blank before it matters, since a name touching the closing quote
// would be read as a literal suffix.
std::string VersionText() { return "melvik-cli " MELVIK_VERSION "\n"; }

}  // namespace cli
