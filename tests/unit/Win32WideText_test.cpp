#include <gtest/gtest.h>

#include <string>

#include "common/WideText.h"

namespace torva {
namespace {

// One text in UTF-8 and in UTF-16.
struct Spelling {
    const char* what;
    std::string utf8;
    std::wstring wide;
};

TEST(Win32WideText, ValidTextRoundTrips) {
    const Spelling cases[] = {
        {"empty", "", L""},
        {"ASCII", "COM3", L"COM3"},
        {"Japanese", "\xe6\x9b\xb4\xe6\x96\xb0.BIN", L"\x66f4\x65b0.BIN"},
        {"two bytes", "\xc2\xb5s", L"\x00b5s"},
        // U+20BB7, outside the BMP: four bytes, a surrogate pair.
        {"surrogate pair", "\xf0\xa0\xae\xb7!", L"\xd842\xdfb7!"},
        // The whole length counts, not the text up to a NUL.
        {"embedded NUL", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Spelling& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WideOfUtf8(c.utf8), c.wide);
        EXPECT_EQ(Utf8OfWide(c.wide), c.utf8);
    }
}

// What cannot be converted becomes U+FFFD (EF BF BD in UTF-8); the rest of
// the text stays.
TEST(Win32WideText, InvalidSequencesBecomeTheReplacementCharacter) {
    const Spelling fromUtf8[] = {
        {"a byte that starts nothing", "A\xffZ", L"A\xfffdZ"},
        {"a lone continuation byte", "A\x80Z", L"A\xfffdZ"},
    };
    for (const Spelling& c : fromUtf8) EXPECT_EQ(WideOfUtf8(c.utf8), c.wide) << c.what;
    const Spelling fromWide[] = {
        {"a high surrogate alone", "A\xef\xbf\xbdZ", L"A\xd842Z"},
        {"a low surrogate alone", "A\xef\xbf\xbd", L"A\xdfb7"},
    };
    for (const Spelling& c : fromWide) EXPECT_EQ(Utf8OfWide(c.wide), c.utf8) << c.what;
}

}  // namespace
}  // namespace torva
