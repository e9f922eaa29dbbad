#pragma once
// Values of the current user's registry (HKEY_CURRENT_USER), addressed by the
// key's path below it and the value's name, both UTF-8. A read gives nothing
// when the key or the value is missing or the value is of another type, so the
// caller falls back to its default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pixmora {

// A REG_DWORD value.
std::optional<std::uint32_t> readUserNumber(std::string_view key, std::string_view name);
// A REG_SZ value, as UTF-8; a REG_EXPAND_SZ one with its environment
// variables expanded.
std::optional<std::string> readUserText(std::string_view key, std::string_view name);

// Each write makes the key (and any key above it) when it is missing; false
// when the registry refused.
bool writeUserNumber(std::string_view key, std::string_view name, std::uint32_t value);
bool writeUserText(std::string_view key, std::string_view name, std::string_view text);
// True when the value is gone afterwards (also when it was never there).
bool removeUserValue(std::string_view key, std::string_view name);

}  // namespace pixmora
