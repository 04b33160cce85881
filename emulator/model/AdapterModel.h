#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torva::emulator {

// How the adapter answers at a point of the firmware download.
enum class DownloadReply { Ok, Error, Silent };

// How the emulated adapter starts, and which faults it injects.
struct AdapterOptions {
    bool echo = true;       // ATE1
    bool wordCodes = true;  // ATV1: "OK"/"ERROR", else "0"/"4"
    std::string version = "ROM Version V1.20";
    std::string product = "TORVA ISDN TA";
    int answerSpeed = 0;  // the one line speed it answers at; 0: any
    // Whether CommandLog() keeps every command line: tests in process read
    // it; a long-running host must not grow without bound, so it keeps none.
    bool keepCommandLog = true;

    // Call charges by port index (0 data port, 1 TEL1, 2 TEL2), held as the
    // texts the adapter answers, so they may be anything: letters, blanks,
    // fractions, more digits than a screen shows.
    std::array<std::string, 3> lastCharges{"0", "30", "10"};
    std::array<std::string, 3> totalCharges{"80", "1250", "480"};
    // The communication records "AT\H0" answers, sent exactly as they stand
    // (NUL bytes and bare "0" lines included).
    std::string callRecords =
        "2026/12/01 09:15 TEL1 OUT 0312345678      00:03:12  30\r\n"
        "2026/12/01 10:02 TEL2 IN  0298765432      00:11:40   0\r\n";

    // Fault injection; command lines count from 1 since start.
    int errorAt = 0;       // answer the K-th line with the error code
    int silentAt = 0;      // answer the K-th line with nothing
    std::string errorOn;   // every line equal to this text: error code
    std::string silentOn;  // every line equal to this text: nothing
    int hangupAt = 0;      // hang up on the K-th line
    int endlessAt = 0;     // answer the K-th line with bytes that never end
    // The error code right after the echo, without the CR LF before it
    // ("AT$S" CR "4" CR; in word form "ERROR" CR LF): an ending the utility
    // does not know, so it reads on until the adapter falls silent.
    int unframedErrorAt = 0;
    std::string unframedErrorOn;
    // The line is carried out as usual, but one information line in the
    // usual form goes before its final code ("AT$A1=2" gets CR LF
    // "AT$A1 = 2" CR LF, then OK): a set command that is no longer a bare
    // acknowledgement.
    int infoLineAt = 0;
    std::string infoLineOn;

    // Firmware download: "AT&#R4" enters download mode.
    DownloadReply downloadAnswer = DownloadReply::Ok;     // to "AT&#R4"; Silent sends not even the echo
    DownloadReply downloadFinal = DownloadReply::Ok;      // after a complete transfer
    std::size_t downloadSize = 0;                         // bytes expected; 0: the transfer ends when the data stops
    double downloadSilenceSeconds = 2.0;                  // the data has stopped after this long without a byte
    std::size_t strayByteAfter = 0;                       // one stray byte once this many have come; 0: never
    std::size_t hangupAfterDataBytes = 0;                 // hang up once this many have come; 0: never
    std::string downloadedVersion = "ROM Version V1.30";  // "ATI3" after a complete transfer
};

// The adapter as a pure state machine: bytes in, bytes out.
class AdapterModel {
public:
    explicit AdapterModel(AdapterOptions options = {});
    ~AdapterModel();
    AdapterModel(const AdapterModel&) = delete;
    AdapterModel& operator=(const AdapterModel&) = delete;

    // Bytes received at the given line speed (0: unknown, taken as right);
    // returns the bytes the adapter sends back at once.
    std::string Receive(std::string_view bytes, int lineSpeed = 0);

    // After an --endless-at fault: the adapter keeps sending; the host asks
    // for the next chunk whenever it can write.
    bool Streaming() const;
    std::string NextStreamChunk();

    // Time passing, in seconds: a transfer whose data has stopped ends, and
    // what the adapter then sends is returned.
    std::string Elapse(double seconds);
    // Seconds until Elapse would have something to do; negative: nothing.
    double SecondsUntilDue() const;

    // The firmware download: whether the adapter takes raw data now, how
    // many transfers have ended (complete or not), and the last transfer's
    // bytes and the times they came.
    bool Downloading() const;
    int TransfersEnded() const;
    const std::string& DownloadedImage() const;
    struct ReceivedChunk {
        double at;  // seconds since the download command was answered
        std::size_t offset;
        std::size_t length;
    };
    std::vector<ReceivedChunk> DownloadedChunks() const;

    // After a --hangup-at fault, or a hang-up in the middle of a transfer,
    // the host closes the line.
    bool HungUp() const;

    // Every complete command line received (without its CR), in order,
    // including those answered with silence or an error; always empty when
    // AdapterOptions::keepCommandLog is off.
    const std::vector<std::string>& CommandLog() const;

    // The adapter's current value for a query command as it would answer it
    // (for example Value("AT$A1?") == "2"); empty when unknown. Tests use it
    // to see what a set command changed. The trailing "?" may be left out;
    // the registers of "AT$N0" answer one by one ("AT$N9"), and "AT$N0"
    // itself gives all its "name = value" lines joined by CR LF.
    std::string Value(const std::string& query) const;
    // Carries out a set command as if it had been received, but sends
    // nothing and logs nothing; false when the adapter would answer with
    // the error code. Tests prepare the adapter with it: Execute("AT$A1=1").
    bool Execute(const std::string& command);

    // The charge texts and records as the adapter holds them now.
    const std::string& LastCharge(int port) const;
    const std::string& TotalCharge(int port) const;
    const std::string& CallRecords() const;
    // New records, as calls made meanwhile would leave them.
    void SetCallRecords(const std::string& records);

    // Replaces the version text "ATI3" reports, as a firmware download does.
    void SetVersion(const std::string& versionText);

    // The value "AT$S" last put into non-volatile memory (the start-up
    // settings until then); empty when unknown. Same query forms as Value.
    std::string StoredValue(const std::string& query) const;

    // How the adapter answers now (ATE, ATV and "AT&F" change it).
    bool EchoOn() const;
    bool WordCodes() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace torva::emulator
