/*
 * Checks how EscapeBytes turns raw bytes into printable text, with CR and LF escaped by default
 * and left as they are under LineBreaks::Kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/EscapedBytes.h"

namespace torva {
namespace {

TEST(EscapedBytes, EveryByteThatIsNotPlainPrintableIsEscaped) {
    struct Case {
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"AT$S\r", "AT$S\\r"},
        {"\r\nOK\r\n", "\\r\\nOK\\r\\n"},
        {" ~az09", " ~az09"},
        {std::string("\0\x01\x1B\x1F\x7F", 5), "\\x00\\x01\\x1B\\x1F\\x7F"},
        {"\x80\xFF\x83\x41", "\\x80\\xFF\\x83A"},
        // The escape character itself, so a logged "\r" is never a CR.
        {"\\r\\x41\\", "\\\\r\\\\x41\\\\"},
        {std::string("a\r\n\\b\0\x1b\x7f\xff", 9), "a\\r\\n\\\\b\\x00\\x1B\\x7F\\xFF"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeBytes(c.bytes), c.logged) << c.logged;
}

TEST(EscapedBytes, KeptLineBreaksAreTheOnlyControlsLeft) {
    // The length 12 keeps the trailing NUL, which a plain literal would drop; the tab has no short
    // form and becomes \x09.
    EXPECT_EQ(EscapeBytes(std::string("a\r\n\x1B[2J\tb\\\x9B\0", 12), LineBreaks::Kept),
              "a\r\n\\x1B[2J\\x09b\\\\\\x9B\\x00");
}

}  // namespace
}  // namespace torva
