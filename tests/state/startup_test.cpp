/*
 * Checks two startup routines against the running process: repeated startGdiplus calls leave the
 * existing gdiplusToken unchanged, and readOsVersion stores the version RtlGetVersion reports.
 */
#include <gtest/gtest.h>

#include "state/app_globals.h"
#include "state/startup.h"

namespace pixmora {
namespace {

TEST(StartGdiplus, StartsOnceAndKeepsItsToken) {
    // The test program's main has started GDI+ already.
    const ULONG_PTR token = gdiplusToken;
    ASSERT_NE(token, 0u);
    EXPECT_TRUE(startGdiplus());
    EXPECT_TRUE(startGdiplus());
    EXPECT_EQ(gdiplusToken, token);
}

TEST(ReadOsVersion, GivesTheVersionWindowsReports) {
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    ASSERT_NE(rtlGetVersion, nullptr);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_EQ(rtlGetVersion(&info), 0);
    // Zeroing first shows that readOsVersion itself wrote the value.
    osVersion = 0;
    readOsVersion();
    // Major and minor keep their low bytes, so version 10.0 gives 10 * 256 + 0 = 2560.
    EXPECT_EQ(osVersion, static_cast<std::int32_t>((info.dwMajorVersion & 0xFF) * 256 + (info.dwMinorVersion & 0xFF)));
    EXPECT_GE(osVersion, 0x501);
}

}  // namespace
}  // namespace pixmora
