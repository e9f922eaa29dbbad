// Prints Pixmora's uninstall entry of the current user, one value a line as
// NAME<TAB>TYPE<TAB>VALUE in UTF-8 (REG_SZ text, REG_DWORD in decimal), so
// that a script reads any folder name exactly.
//
// Exit status 0 with the values; 1 when there is no entry.
#include <windows.h>

#include <string>

#include "base/text_conversion.h"

namespace {

constexpr wchar_t kEntryKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pixmora";

void writeLine(const std::string& text) {
    const std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int wmain() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kEntryKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        DWORD type = 0;
        BYTE data[4096] = {};
        DWORD dataSize = sizeof data - sizeof(wchar_t);
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
        std::string line = pixmora::wideToText(name);
        if (type == REG_SZ || type == REG_EXPAND_SZ)
            line += "\tREG_SZ\t" + pixmora::wideToText(reinterpret_cast<const wchar_t*>(data));
        else if (type == REG_DWORD)
            line += "\tREG_DWORD\t" + std::to_string(*reinterpret_cast<const DWORD*>(data));
        else
            line += "\tOTHER\t";
        writeLine(line);
    }
    RegCloseKey(key);
    return 0;
}
