// The module as its users have it: kelvaro.dll, loaded from the program's
// own folder, called through the stand-in host in libmx.dll and libmex.dll
// that the module imports.
#include <windows.h>

#include <string>

#include "module_entry.h"

namespace kelvaro::cli {
namespace {

std::wstring own_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(),
                                            static_cast<DWORD>(path.size()));
    if (length == 0) return L"";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(2 * path.size());
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::string system_message(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message =
      length != 0 ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' ||
          message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

standin::EntryPoint module_entry_point() {
  const std::wstring path = own_folder() + L"kelvaro.dll";
  // The module's folder first, so that the stand-in host's libmx.dll and
  // libmex.dll beside it serve its imports.
  const HMODULE module =
      LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    throw ModuleMissing("cannot load kelvaro.dll beside this program: " +
                        system_message(GetLastError()));
  }
  // The module stays loaded until the program ends, as in a host.
  const FARPROC entry = GetProcAddress(module, "mexFunction");
  if (entry == nullptr) {
    throw ModuleMissing("kelvaro.dll beside this program has no mexFunction");
  }
  return reinterpret_cast<standin::EntryPoint>(
      reinterpret_cast<void (*)()>(entry));
}

}  // namespace kelvaro::cli
