// Values of the current user's registry. The test program's HKEY_CURRENT_USER
// is a key of its own (tests/support/test_main.cpp).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "base/user_registry.h"

namespace pixmora {
namespace {

constexpr char kKey[] = "Software\\Pixmora registry test\\深一层";
constexpr wchar_t kWideKey[] = L"Software\\Pixmora registry test\\深一层";

class UserRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pixmora registry test"); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Pixmora registry test"); }
};

TEST_F(UserRegistryTest, NumbersAndTextsComeBackAsWrittenIntoAKeyMadeOnTheWay) {
    EXPECT_EQ(readUserNumber(kKey, "n"), std::nullopt);
    EXPECT_EQ(readUserText(kKey, "t"), std::nullopt);
    ASSERT_TRUE(writeUserNumber(kKey, "n", 0xFFFFFFFF));
    ASSERT_TRUE(writeUserText(kKey, "t", "D:\\设计 稿"));
    ASSERT_TRUE(writeUserText(kKey, "empty", ""));
    EXPECT_EQ(readUserNumber(kKey, "n"), 0xFFFFFFFFu);
    EXPECT_EQ(readUserText(kKey, "t"), "D:\\设计 稿");
    EXPECT_EQ(readUserText(kKey, "empty"), "");
    // Stored as other programs find them: a REG_DWORD and a REG_SZ with its null character.
    DWORD type = 0;
    wchar_t text[16] = {};
    DWORD size = sizeof text;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kWideKey, L"t", RRF_RT_ANY, &type, text, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 8 * sizeof(wchar_t));
    EXPECT_STREQ(text, L"D:\\设计 稿");
    ASSERT_TRUE(removeUserValue(kKey, "n"));
    EXPECT_EQ(readUserNumber(kKey, "n"), std::nullopt);
    EXPECT_TRUE(removeUserValue(kKey, "n"));
    EXPECT_TRUE(removeUserValue("Software\\Pixmora registry test\\none", "n"));
}

// A value of another type reads as nothing, so the caller takes its default.
TEST_F(UserRegistryTest, AValueOfAnotherTypeReadsAsNothing) {
    ASSERT_TRUE(writeUserText(kKey, "text", "5"));
    ASSERT_TRUE(writeUserNumber(kKey, "number", 5));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kWideKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    const std::uint64_t wide = 5;
    RegSetValueExW(key, L"qword", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&wide), sizeof wide);
    const BYTE bytes[] = {'a', 0, 0, 0};
    RegSetValueExW(key, L"bytes", 0, REG_BINARY, bytes, sizeof bytes);
    RegCloseKey(key);
    EXPECT_EQ(readUserNumber(kKey, "text"), std::nullopt);
    EXPECT_EQ(readUserNumber(kKey, "qword"), std::nullopt);
    EXPECT_EQ(readUserText(kKey, "number"), std::nullopt);
    EXPECT_EQ(readUserText(kKey, "bytes"), std::nullopt);
}

// A folder written by hand with an environment variable reads expanded.
TEST_F(UserRegistryTest, AnExpandableTextReadsWithItsVariablesExpanded) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"PIXMORA_TEST_HOME", L"C:\\用户"));
    ASSERT_TRUE(writeUserNumber(kKey, "made", 1));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kWideKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    const wchar_t text[] = L"%PIXMORA_TEST_HOME%\\图片";
    RegSetValueExW(key, L"expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegCloseKey(key);
    EXPECT_EQ(readUserText(kKey, "expand"), "C:\\用户\\图片");
}

}  // namespace
}  // namespace pixmora
