#include <gtest/gtest.h>

#include <string>

#include "serial/ReadAheadAndFault.h"

namespace torva {
namespace {

// Everything still waiting, in the order it is handed out.
std::string TakeAll(ReadAheadAndFault& kept) {
    std::string taken;
    char byte = 0;
    while (kept.TakeByte(byte)) taken += byte;
    return taken;
}

TEST(ReadAheadAndFault, BytesComeOutInTheOrderTheyWereReadAcrossReads) {
    ReadAheadAndFault kept;
    char byte = 0;
    EXPECT_EQ(kept.HandOut("\r\nOK", byte), ReadAttempt::Byte);
    EXPECT_EQ(byte, '\r');
    ASSERT_TRUE(kept.TakeByte(byte));
    EXPECT_EQ(byte, '\n');
    // Bytes kept while some still wait go after them.
    kept.KeepBytes("\r\n");
    EXPECT_TRUE(kept.HasBytes());
    EXPECT_EQ(TakeAll(kept), "OK\r\n");
    EXPECT_FALSE(kept.HasBytes());
    // A read that took nothing, with nothing waiting, hands out nothing.
    byte = 'x';
    EXPECT_EQ(kept.HandOut("", byte), ReadAttempt::NoData);
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(kept.HandOut(std::string("\0A", 2), byte), ReadAttempt::Byte);
    EXPECT_EQ(byte, '\0');
    EXPECT_EQ(TakeAll(kept), "A");
}

TEST(ReadAheadAndFault, DroppedBytesNeverComeOutAfterwards) {
    ReadAheadAndFault kept;
    char byte = 0;
    ASSERT_EQ(kept.HandOut("ABC", byte), ReadAttempt::Byte);
    kept.DropBytes();
    EXPECT_FALSE(kept.HasBytes());
    EXPECT_FALSE(kept.TakeByte(byte));
    // What the next read takes comes out whole, none of the old bytes with it.
    ASSERT_EQ(kept.HandOut("X", byte), ReadAttempt::Byte);
    EXPECT_EQ(byte, 'X');
    EXPECT_EQ(TakeAll(kept), "");
    kept.KeepBytes("YZ");
    kept.DropBytes();
    kept.KeepBytes("Q");
    EXPECT_EQ(TakeAll(kept), "Q");
}

TEST(ReadAheadAndFault, TheLastFailureIsKeptUntilAnotherReplacesIt) {
    ReadAheadAndFault kept;
    EXPECT_FALSE(kept.LastFault().Failed());
    EXPECT_FALSE(kept.WriteFailed(LinkFault(LinkProblem::WriteTimedOut)));
    EXPECT_EQ(kept.LastFault().Problem(), LinkProblem::WriteTimedOut);
    // Reading, keeping and dropping bytes leave it as it is.
    char byte = 0;
    kept.HandOut("AB", byte);
    kept.TakeByte(byte);
    kept.DropBytes();
    EXPECT_EQ(kept.LastFault().Problem(), LinkProblem::WriteTimedOut);
    EXPECT_EQ(kept.ReadFailed(LinkFault(LinkProblem::DeviceGone, "hung up")), ReadAttempt::Failed);
    EXPECT_EQ(kept.LastFault().Problem(), LinkProblem::DeviceGone);
    EXPECT_EQ(kept.LastFault().Detail(), "hung up");
}

}  // namespace
}  // namespace torva
