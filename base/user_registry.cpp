/*
 * Reads, writes and removes named values under keys of HKEY_CURRENT_USER, converting the UTF-8 key
 * paths, names and texts to wide text for each Win32 registry call. Reads go through RegGetValueW
 * by path and keep no key open. Writes open the key through keyForWriting, which creates it when
 * missing. Removal opens the key only for setting values, so a missing key counts as nothing to
 * remove. No handle or state is kept between calls.
 */
#include "base/user_registry.h"

#include <windows.h>

#include <cwchar>

#include "base/text_conversion.h"
#include "base/unique_handle.h"

namespace pixmora {
namespace {

// The key, made when missing, open for setting values.
UniqueRegistryKey keyForWriting(std::string_view key) {
    // The key is opened with KEY_SET_VALUE access only, which is all RegSetValueExW needs, and
    // every missing key along the path is created. On failure an empty UniqueRegistryKey is
    // returned, and callers test it before use.
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, toWideText(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return {};
    return UniqueRegistryKey(opened);
}

}  // namespace

std::optional<std::uint32_t> readUserNumber(std::string_view key, std::string_view name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    // Reading by path opens and closes the key inside the call. RRF_RT_REG_DWORD makes a value of
    // any other type fail, so that case gives nullopt too.
    if (RegGetValueW(HKEY_CURRENT_USER, toWideText(key).c_str(), toWideText(name).c_str(), RRF_RT_REG_DWORD, nullptr,
                     &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<std::string> readUserText(std::string_view key, std::string_view name) {
    const std::wstring wideKey = toWideText(key);
    const std::wstring wideName = toWideText(name);
    // The value may grow between asking its size and reading it, and an
    // expandable one grows when expanded: ask again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        // size is in bytes and includes the terminator, and one spare character is added. Example:
        // "abcd" reports 10 bytes, so the buffer holds 6 characters (12 bytes).
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        // From here size tells RegGetValueW how large the buffer is; on success it is overwritten
        // with the number of bytes actually stored.
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(), RRF_RT_REG_SZ,
                                            nullptr, text.data(), &size);
        // ERROR_MORE_DATA means the value outgrew the buffer after it was measured. The value is
        // measured again, at most three times in all, and then the read gives nullopt.
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return std::nullopt;
        // RegGetValueW ends the text with a null character, counted in size.
        text.resize(wcsnlen(text.c_str(), size / sizeof(wchar_t)));
        return wideToText(text);
    }
    return std::nullopt;
}

bool writeUserNumber(std::string_view key, std::string_view name, std::uint32_t value) {
    const UniqueRegistryKey opened = keyForWriting(key);
    const DWORD data = value;
    // When the key could not be opened, the && skips the write and the result is false.
    return opened && RegSetValueExW(opened.get(), toWideText(name).c_str(), 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
}

bool writeUserText(std::string_view key, std::string_view name, std::string_view text) {
    const UniqueRegistryKey opened = keyForWriting(key);
    const std::wstring wide = toWideText(text);
    // With its null character, as REG_SZ data is stored.
    const auto size = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    return opened && RegSetValueExW(opened.get(), toWideText(name).c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(wide.c_str()), size) == ERROR_SUCCESS;
}

bool removeUserValue(std::string_view key, std::string_view name) {
    HKEY raw = nullptr;
    const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, toWideText(key).c_str(), 0, KEY_SET_VALUE, &raw);
    // A missing key holds no value, so the removal already holds.
    if (status == ERROR_FILE_NOT_FOUND) return true;
    if (status != ERROR_SUCCESS) return false;
    const UniqueRegistryKey opened(raw);
    const LSTATUS removed = RegDeleteValueW(opened.get(), toWideText(name).c_str());
    // A value that is already missing also counts as removed.
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

}  // namespace pixmora
