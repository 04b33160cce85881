/*
 * Loads an adapter model with charge texts for three ports and a block of call records, reads them
 * back by command, then clears some of them. The texts come back exactly as loaded, with blanks,
 * letters and empty values included. A clear touches only its own item, and the factory reset
 * leaves charges and records alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/AdapterModel.h"

namespace torva::emulator {
namespace {

using namespace std::string_literals;

AdapterOptions QuietWords() {
    AdapterOptions o;
    o.echo = false;
    o.lastCharges = {"5", " 1 200", "abc"};
    o.totalCharges = {"10.5", "123456789012345", ""};
    // The s suffix keeps the NUL inside the text; a plain C string would end at it.
    o.callRecords = "line\0one\r\n0\r\n"s;
    return o;
}

TEST(AdapterModelChargesAndRecords, ChargesAndRecordsAnswerAsLoaded) {
    AdapterModel adapter(QuietWords());
    struct Case {
        const char* line;
        std::string answer;
    };
    const Case cases[] = {
        {"AT\\Y0", "\r\nAT\\Y0 = 5\r\n\r\nOK\r\n"},
        {"at\\y1", "\r\nAT\\Y1 =  1 200\r\n\r\nOK\r\n"},
        {"AT\\Y2", "\r\nAT\\Y2 = abc\r\n\r\nOK\r\n"},
        {"AT\\C00", "\r\nAT\\C00 = 10.5\r\n\r\nOK\r\n"},
        {"AT\\C10", "\r\nAT\\C10 = 123456789012345\r\n\r\nOK\r\n"},
        {"AT\\C20", "\r\nAT\\C20 = \r\n\r\nOK\r\n"},
        {"AT\\H0", "\r\nAT\\H0 =\r\nline\0one\r\n0\r\n\r\nOK\r\n"s},
        {"AT\\Y3", "\r\nERROR\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(adapter.Receive(std::string(c.line) + "\r"), c.answer) << c.line;
}

TEST(AdapterModelChargesAndRecords, ClearsResetOnlyTheirOwnPortAndTheFactoryResetKeepsEverything) {
    AdapterModel adapter(QuietWords());
    // The first digit is the port and the second the action: AT\C10 reads port 1's total, AT\C11
    // clears it.
    EXPECT_EQ(adapter.Receive("AT\\C11\r"), "\r\nOK\r\n");
    EXPECT_EQ(adapter.TotalCharge(1), "0");
    EXPECT_EQ(adapter.TotalCharge(0), "10.5");
    EXPECT_EQ(adapter.LastCharge(1), " 1 200");

    adapter.Receive("AT&F\r");
    EXPECT_EQ(adapter.TotalCharge(0), "10.5");
    EXPECT_EQ(adapter.LastCharge(2), "abc");
    EXPECT_EQ(adapter.CallRecords(), "line\0one\r\n0\r\n"s);

    EXPECT_EQ(adapter.Receive("AT%Z\r"), "AT%Z\r\r\nOK\r\n");  // AT&F turned the echo on
    EXPECT_EQ(adapter.CallRecords(), "");
    EXPECT_EQ(adapter.Receive("AT\\H0\r"), "AT\\H0\r\r\nAT\\H0 =\r\n\r\nOK\r\n");
}

}  // namespace
}  // namespace torva::emulator
