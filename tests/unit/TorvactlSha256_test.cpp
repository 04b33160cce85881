/*
 * Checks Sha256Hex against known digests, for inputs from empty to a million bytes, chosen around
 * the edges of its 64-byte blocks.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/Sha256.h"

namespace torva::cli {
namespace {

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // As 7 is odd, the values repeat only after 256 bytes, so four neighbouring 64-byte blocks all
    // differ and a mix-up among them changes the digest.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

// The digests sha256sum gives; the lengths straddle the one- and two-block
// padding of the tail (55/56, 63/64/65, 119/120).
TEST(TorvactlSha256, MatchesTheStandardDigests) {
    struct Case {
        std::string bytes;
        const char* digest;
    };
    // Padding needs at least 9 bytes, a marker and an 8-byte length: 55 + 9 fills one block
    // exactly, while 56 spills into a second. In the same way 119 + 9 makes 128, and 120 needs a
    // third.
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {Pattern(0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {Pattern(55), "e7313d333c272e639f790978283f9eb392e843d0f29b7016828bb1daa4aac70b"},
        {Pattern(56), "4324d65f3c103567f5589c710bc08f8523f929a9272e3af36fc968e52abc6c27"},
        {Pattern(63), "81c80242132f230c3bd41b3e63bbcff16107339549214a99614ff26664625055"},
        {Pattern(64), "39e3d7b6b5d075d37d053ad89b24b41bef4f3c29760c84447cab3f3be1882241"},
        {Pattern(65), "aacca6ff74fdbb296d165a45cecfa04e5127bc008770fbbdd48006f2d2fae95e"},
        {Pattern(119), "9ce7368e4daf32341631b492e80359dc9f594b48453cd0dd5bf0b19279cc177e"},
        {Pattern(120), "7836b787757e95e58b3ca5aec90b1b004e8deba1e50e9675af9cabf1a13a04b5"},
        {Pattern(1000), "1e9bc38cbf860b9ec31918b065f9b52476c549a782e0e7990bed8ce3868d2371"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sha256Hex(c.bytes), c.digest) << c.bytes.size() << " bytes";
}

}  // namespace
}  // namespace torva::cli
