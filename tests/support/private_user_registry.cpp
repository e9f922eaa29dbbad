#include "tests/support/private_user_registry.h"

#include <windows.h>

#include <string>
#include <vector>

#include "base/unique_handle.h"

namespace pixmora::testing {
namespace {

constexpr wchar_t kTestsKey[] = L"Software\\Pixmora tests";

std::wstring ownKeyName() { return std::to_wstring(GetCurrentProcessId()); }

bool isRunning(DWORD processId) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// The names of the keys under `parent`.
std::vector<std::wstring> subkeyNames(HKEY parent) {
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(parent, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

// Keys of processes that ended without removing theirs, and one of a process
// that had this process's number before.
void removeLeftoverKeys(HKEY tests) {
    for (const std::wstring& name : subkeyNames(tests)) {
        const DWORD processId = static_cast<DWORD>(std::wcstoul(name.c_str(), nullptr, 10));
        if (name == ownKeyName() || !isRunning(processId)) RegDeleteTreeW(tests, name.c_str());
    }
}

}  // namespace

PrivateUserRegistry::PrivateUserRegistry() {
    HKEY raw = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kTestsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &raw, nullptr) != ERROR_SUCCESS)
        return;
    const UniqueRegistryKey tests(raw);
    removeLeftoverKeys(tests.get());
    HKEY own = nullptr;
    if (RegCreateKeyExW(tests.get(), ownKeyName().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &own, nullptr) != ERROR_SUCCESS)
        return;
    const UniqueRegistryKey ownKey(own);
    // The override holds a handle of its own to the key.
    active_ = RegOverridePredefKey(HKEY_CURRENT_USER, ownKey.get()) == ERROR_SUCCESS;
}

PrivateUserRegistry::~PrivateUserRegistry() {
    if (!active_) return;
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kTestsKey, 0, KEY_ALL_ACCESS, &raw) != ERROR_SUCCESS) return;
    const UniqueRegistryKey tests(raw);
    // The key above stays: another program may be making its own key in it.
    RegDeleteTreeW(tests.get(), ownKeyName().c_str());
}

}  // namespace pixmora::testing
