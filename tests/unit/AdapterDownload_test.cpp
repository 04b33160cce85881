/*
 * Drives the adapter model through firmware downloads without a port or real time: AT&#R4 starts
 * the transfer, Receive feeds the image and Elapse moves the model's time. A transfer ends either
 * when the expected number of bytes has arrived or when the data stops for long enough. The
 * version that ATI3 reports afterwards shows the outcome: V1.20 is unchanged, V1.30 follows a
 * complete image and V0.00 a partial one.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/AdapterModel.h"

namespace torva::emulator {
namespace {

// Echo is off so that the expected answers hold only the adapter's own text. A size of 0 means no
// expected length, so only silence can end the data.
AdapterOptions Download(std::size_t size) {
    AdapterOptions options;
    options.echo = false;
    options.downloadSize = size;
    options.downloadSilenceSeconds = 2.0;
    return options;
}

std::string Ati3(AdapterModel& adapter) { return adapter.Receive("ATI3\r"); }

TEST(AdapterDownload, ACompleteTransferAnswersOkAndChangesTheVersion) {
    AdapterModel adapter(Download(1000));
    EXPECT_EQ(adapter.Receive("AT&#R4\r"), "\r\nOK\r\n");
    EXPECT_TRUE(adapter.Downloading());
    adapter.Elapse(15);
    const std::string image(1000, '\r');  // raw bytes, CRs included, are data
    EXPECT_EQ(adapter.Receive(image.substr(0, 512)), "");
    adapter.Elapse(0.05);
    // The bytes after the image are command mode again.
    EXPECT_EQ(adapter.Receive(image.substr(512) + "AT\r"), "\r\nOK\r\n\r\nOK\r\n");
    EXPECT_FALSE(adapter.Downloading());
    EXPECT_EQ(adapter.DownloadedImage(), image);
    const auto chunks = adapter.DownloadedChunks();
    // The image comes in two pieces, 512 and 488 bytes, so the second chunk starts at offset 512,
    // 0.05 seconds after the first.
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_NEAR(chunks[0].at, 15.0, 1e-9);
    EXPECT_NEAR(chunks[1].at, 15.05, 1e-9);
    EXPECT_EQ(chunks[1].offset, 512u);
    EXPECT_EQ(Ati3(adapter), "\r\nATI3 = ROM Version V1.30\r\n\r\nOK\r\n");
}

TEST(AdapterDownload, APartialTransferLeavesTheFirmwareIncompleteUntilTheNextCompleteOne) {
    AdapterModel adapter(Download(1000));
    adapter.Receive("AT&#R4\r");
    adapter.Receive(std::string(600, 'x'));
    EXPECT_DOUBLE_EQ(adapter.SecondsUntilDue(), 2.0);
    // The silence runs from the last data: 1.9 and 0.1 seconds make the full 2.0, and 600 of 1000
    // bytes then end in ERROR.
    EXPECT_EQ(adapter.Elapse(1.9), "");
    EXPECT_EQ(adapter.Elapse(0.1), "\r\nERROR\r\n");
    EXPECT_EQ(adapter.TransfersEnded(), 1);
    EXPECT_EQ(Ati3(adapter), "\r\nATI3 = ROM Version V0.00\r\n\r\nOK\r\n");

    adapter.Receive("AT&#R4\r");
    EXPECT_EQ(adapter.Receive(std::string(1000, 'y')), "\r\nOK\r\n");
    EXPECT_EQ(Ati3(adapter), "\r\nATI3 = ROM Version V1.30\r\n\r\nOK\r\n");
}

TEST(AdapterDownload, ConfiguredAnswersAndTheStrayByte) {
    AdapterOptions refusing = Download(10);
    refusing.downloadAnswer = DownloadReply::Error;
    AdapterModel refused(refusing);
    EXPECT_EQ(refused.Receive("AT&#R4\r"), "\r\nERROR\r\n");
    EXPECT_FALSE(refused.Downloading());

    AdapterOptions quiet = Download(10);
    quiet.downloadAnswer = DownloadReply::Silent;
    quiet.downloadFinal = DownloadReply::Silent;
    quiet.echo = true;
    AdapterModel silent(quiet);
    EXPECT_EQ(silent.Receive("AT&#R4\r"), "");  // not even the echo
    EXPECT_EQ(silent.Receive(std::string(10, 'z')), "");
    EXPECT_EQ(Ati3(silent), "ATI3\r\r\nATI3 = ROM Version V1.30\r\n\r\nOK\r\n");

    AdapterOptions stray = Download(1000);
    stray.strayByteAfter = 100;
    AdapterModel straying(stray);
    straying.Receive("AT&#R4\r");
    EXPECT_EQ(straying.Receive(std::string(99, 'a')), "");
    // The 99 bytes before stay below the mark of 100; these two cross it, and a single byte comes
    // back in the middle of the transfer.
    EXPECT_EQ(straying.Receive(std::string(2, 'a')).size(), 1u);
    EXPECT_EQ(straying.Receive(std::string(200, 'a')), "");  // once only

    // Without an expected size, the data stopping ends a complete transfer;
    // no data at all for a minute returns to command mode unchanged.
    AdapterModel open(Download(0));
    open.Receive("AT&#R4\r");
    open.Receive("abc");
    EXPECT_EQ(open.Elapse(2.0), "\r\nOK\r\n");
    EXPECT_EQ(open.DownloadedImage(), "abc");
    AdapterModel idle(Download(0));
    idle.Receive("AT&#R4\r");
    EXPECT_EQ(idle.Elapse(60), "");
    EXPECT_FALSE(idle.Downloading());
    EXPECT_EQ(Ati3(idle), "\r\nATI3 = ROM Version V1.20\r\n\r\nOK\r\n");
}

}  // namespace
}  // namespace torva::emulator
