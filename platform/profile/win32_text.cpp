#include "win32_text.h"

#include <windows.h>

namespace profile {

namespace {

std::string Narrow(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  const int wideLength = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
  return text;
}

std::wstring Widen(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int textLength = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), textLength, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), textLength, wide.data(), length);
  return wide;
}

}  // namespace

std::wstring WidenUtf8(std::string_view utf8) { return Widen(CP_UTF8, utf8); }

std::wstring WidenAnsi(std::string_view ansi) { return Widen(CP_ACP, ansi); }

std::string NarrowToUtf8(std::wstring_view wide) { return Narrow(CP_UTF8, wide); }

std::string NarrowToAnsi(std::wstring_view wide) { return Narrow(CP_ACP, wide); }

}  // namespace profile
