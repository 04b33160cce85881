// The POSIX backend on a bare pseudo-terminal pair: the test holds the
// master side, as the adapter would hold the other end of the cable.
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "serial/PortNames.h"
#include "serial/PosixSerialPort.h"
#include "support/EmulatorProcess.h"
#include "support/FileBytes.h"

namespace torva {
namespace {

using testing::CurrentDirectory;
using testing::FileBytes;
using testing::PutFile;
using testing::TemporaryDirectory;
using Seconds = std::chrono::duration<double>;

class PseudoTerminal {
public:
    PseudoTerminal() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) slaveName_ = name;
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        CloseMaster();
        if (slave_ >= 0) close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& SlaveName() const { return slaveName_; }
    // What the port set, seen from a descriptor of our own, as the
    // emulator sees it.
    termios SlaveSettings() const {
        termios settings{};
        tcgetattr(slave_, &settings);
        return settings;
    }
    void Send(const std::string& bytes) const {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads until the expected count has come, or two seconds passed.
    std::string Received(std::size_t expected) const {
        std::string bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (bytes.size() < expected && std::chrono::steady_clock::now() < deadline) {
            char chunk[256];
            const ssize_t count = read(master_, chunk, sizeof chunk);
            if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
            else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return bytes;
    }
    void CloseMaster() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slaveName_;
};

class PosixSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(pty.SlaveName().empty());
        ASSERT_TRUE(port.OpenPath(pty.SlaveName()));
    }

    // Reads with the port's own waiting, as SerialLink does.
    ReadAttempt ReadWithin(char& byte, double seconds) {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const ReadAttempt attempt = port.TryReadByte(byte);
            const double elapsed = Seconds(std::chrono::steady_clock::now() - start).count();
            if (attempt != ReadAttempt::NoData || elapsed >= seconds) return attempt;
            port.WaitForInput(seconds - elapsed);
        }
    }

    PseudoTerminal pty;
    PosixSerialPort port;
};

TEST_F(PosixSerialPortTest, ConfigureMakesARawEightNoneOneLineWithHardwareFlowAndKeepsTheSpeed) {
    ASSERT_TRUE(port.SetSpeed(19200));
    ASSERT_TRUE(port.Configure());

    const termios line = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&line), B19200);
    EXPECT_EQ(cfgetispeed(&line), B19200);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(line.c_cflag & (CRTSCTS | CLOCAL | CREAD), static_cast<tcflag_t>(CRTSCTS | CLOCAL | CREAD));
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_cc[VMIN], 0);
    EXPECT_EQ(line.c_cc[VTIME], 0);
}

TEST_F(PosixSerialPortTest, OnlyTheProbedSpeedsAreAccepted) {
    const struct {
        int bitsPerSecond;
        speed_t constant;
    } accepted[] = {{230400, B230400}, {115200, B115200}, {57600, B57600},
                    {38400, B38400},   {19200, B19200},   {9600, B9600}};
    for (const auto& speed : accepted) {
        EXPECT_TRUE(port.SetSpeed(speed.bitsPerSecond)) << speed.bitsPerSecond;
        const termios line = pty.SlaveSettings();
        EXPECT_EQ(cfgetospeed(&line), speed.constant) << speed.bitsPerSecond;
    }
    for (const int refused : {0, -9600, 4800, 14400, 12345, 460800}) {
        EXPECT_FALSE(port.SetSpeed(refused)) << refused;
        const termios line = pty.SlaveSettings();
        EXPECT_EQ(cfgetospeed(&line), B9600) << "a refused speed changed the line: " << refused;
        EXPECT_TRUE(port.IsOpen());
    }
}

TEST_F(PosixSerialPortTest, AnIdleLineIsNoDataNotAFailure) {
    ASSERT_TRUE(port.Configure());
    char byte = '?';
    // With VMIN = VTIME = 0 an idle terminal reads 0 bytes, like a lost one.
    EXPECT_EQ(port.TryReadByte(byte), ReadAttempt::NoData);
    EXPECT_EQ(byte, '?');

    pty.Send("AT\r");
    std::string got;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ReadWithin(byte, 2.0), ReadAttempt::Byte) << "after " << got;
        got += byte;
    }
    EXPECT_EQ(got, "AT\r");
    EXPECT_EQ(port.TryReadByte(byte), ReadAttempt::NoData);

    ASSERT_TRUE(port.Write("OK\r\n"));
    EXPECT_EQ(pty.Received(4), "OK\r\n");
}

TEST_F(PosixSerialPortTest, ClearErrorsTellsWhetherBytesWaitAndPurgeDropsThem) {
    ASSERT_TRUE(port.Configure());
    EXPECT_FALSE(port.ClearErrors());
    pty.Send("xyz");
    port.WaitForInput(2.0);
    EXPECT_TRUE(port.ClearErrors());
    EXPECT_TRUE(port.ClearErrors()) << "asking must not consume the bytes";

    port.PurgeInput();
    EXPECT_FALSE(port.ClearErrors());
    char byte = 0;
    EXPECT_EQ(port.TryReadByte(byte), ReadAttempt::NoData);

    // Bytes already taken from the device but not yet handed out count as
    // waiting, and a purge drops them too.
    pty.Send("abc");
    port.WaitForInput(2.0);
    ASSERT_EQ(port.TryReadByte(byte), ReadAttempt::Byte);
    EXPECT_EQ(byte, 'a');
    EXPECT_TRUE(port.ClearErrors());
    port.PurgeInput();
    EXPECT_FALSE(port.ClearErrors());
    EXPECT_EQ(port.TryReadByte(byte), ReadAttempt::NoData);
}

// Only what came in is dropped: bytes on their way out, here queued for a
// peer that has not read them yet, all still arrive.
TEST_F(PosixSerialPortTest, PurgeLeavesTheBytesOnTheirWayOut) {
    ASSERT_TRUE(port.Configure());
    ASSERT_TRUE(port.SetWriteTimeouts(0, 1500));
    // More than the peer's line discipline takes in before it is read, so
    // the rest waits in the terminal's own queue, where a flush of the
    // output side would drop it.
    const std::string outgoing(8 * 1024, 'w');
    ASSERT_TRUE(port.Write(outgoing));
    pty.Send("xyz");
    port.WaitForInput(2.0);

    port.PurgeInput();
    EXPECT_FALSE(port.ClearErrors());
    const std::string arrived = pty.Received(outgoing.size());
    EXPECT_EQ(arrived.size(), outgoing.size());
    EXPECT_TRUE(arrived == outgoing);
}

TEST_F(PosixSerialPortTest, WaitForInputReturnsWhenAByteArrives) {
    ASSERT_TRUE(port.Configure());
    std::thread adapter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty.Send("0");
    });
    const auto start = std::chrono::steady_clock::now();
    port.WaitForInput(20.0);
    const double waited = Seconds(std::chrono::steady_clock::now() - start).count();
    adapter.join();
    // Well short of the 20 s asked for: woken by the byte, not by the time.
    EXPECT_LT(waited, 10.0);
    char byte = 0;
    EXPECT_EQ(port.TryReadByte(byte), ReadAttempt::Byte);
    EXPECT_EQ(byte, '0');
}

TEST_F(PosixSerialPortTest, AHungUpDeviceFailsReadsAndWritesInsteadOfLookingIdle) {
    ASSERT_TRUE(port.Configure());
    pty.CloseMaster();

    char byte = '?';
    EXPECT_EQ(port.TryReadByte(byte), ReadAttempt::Failed);
    EXPECT_EQ(byte, '?');
    EXPECT_EQ(port.LastFault().Problem(), LinkProblem::DeviceGone) << port.LastFault().Describe();
    const auto start = std::chrono::steady_clock::now();
    port.WaitForInput(20.0);
    EXPECT_LT(Seconds(std::chrono::steady_clock::now() - start).count(), 10.0) << "a hang-up must wake the wait";
    EXPECT_FALSE(port.Write("AT\r"));
    EXPECT_EQ(port.LastFault().Problem(), LinkProblem::DeviceGone) << port.LastFault().Describe();
    port.Close();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(PosixSerialPortTest, AWriteTheOtherSideNeverTakesTimesOut) {
    ASSERT_TRUE(port.Configure());
    ASSERT_TRUE(port.SetWriteTimeouts(0, 200));
    // Far more than a pseudo-terminal buffers while nobody reads.
    EXPECT_FALSE(port.Write(std::string(4 << 20, 'x')));
    EXPECT_EQ(port.LastFault().Problem(), LinkProblem::WriteTimedOut);
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(PosixSerialPortTest, NegativeWriteTimeoutsAreRefused) {
    EXPECT_FALSE(port.SetWriteTimeouts(-1, 1500));
    EXPECT_FALSE(port.SetWriteTimeouts(0, -1));
    EXPECT_TRUE(port.SetWriteTimeouts(100000, 2147483647));
    EXPECT_TRUE(port.Write("AT\r")) << "the largest time-outs in use must not overflow the deadline";
}

TEST_F(PosixSerialPortTest, APseudoTerminalHasNoModemLinesToRead) {
    // Reading them fails there; a made-up "all off" would send the user
    // after a cable fault that does not exist.
    EXPECT_EQ(port.ReadModemLines(), std::nullopt);
}

TEST(PosixSerialPortClosed, EveryOperationFailsQuietly) {
    PosixSerialPort port;
    char byte = '?';
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Configure());
    EXPECT_FALSE(port.SetSpeed(9600));
    EXPECT_FALSE(port.SetWriteTimeouts(0, 1500));
    EXPECT_FALSE(port.ClearErrors());
    EXPECT_FALSE(port.Write("AT\r"));
    EXPECT_EQ(port.TryReadByte(byte), ReadAttempt::Failed);
    EXPECT_EQ(port.ReadModemLines(), std::nullopt);
    port.PurgeInput();
    port.WaitForInput(0.5);
    port.Close();
    EXPECT_EQ(byte, '?');
}

// Each case runs in a directory of its own, which is also the current one.
class PortDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(directory.Path().empty());
        ASSERT_TRUE(here.Entered());
    }
    void Link(const std::string& name, const std::string& target) {
        std::filesystem::create_symlink(target, directory.Path() + "/" + name);
    }

    TemporaryDirectory directory;
    CurrentDirectory here{directory.Path()};
};

TEST_F(PortDirectoryTest, AnEntryInTheCurrentDirectoryNamesThePortElseTheMachinesNumberedPorts) {
    Link("COM3", "/dev/null");
    Link("COM2", directory.Path() + "/nowhere");
    const SerialPortLister machine = [] {
        ListedSerialPort onBoard;
        onBoard.device = "/dev/ttyS0";
        onBoard.onBoardUart = true;
        ListedSerialPort cable;
        cable.device = "/dev/ttyUSB0";
        return std::vector<ListedSerialPort>{cable, onBoard};
    };
    const struct {
        int portNumber;
        std::string path;
    } cases[] = {
        {3, "COM3"},       {13, "COM3"},         // only the last digit counts
        {2, "COM2"},                             // a dangling link still names the port
        {1, "/dev/ttyS0"}, {4, "/dev/ttyUSB0"},  // the numbers the entries leave
        {5, ""},           {0, ""},
        {10, ""},  // no COM0 unless one is made
    };
    for (const auto& c : cases) EXPECT_EQ(DevicePathForLastDigit(c.portNumber, machine), c.path) << c.portNumber;
    EXPECT_EQ(DevicePathForComNumber(13, machine), "") << "torvactl's whole numbers";
}

TEST_F(PortDirectoryTest, OpenByNumberFollowsTheLinkToATerminal) {
    PseudoTerminal pty;
    Link("COM4", pty.SlaveName());
    PosixSerialPort port;
    ASSERT_TRUE(port.Open(4));
    EXPECT_EQ(port.DevicePath(), "COM4");
    port.Close();
    EXPECT_TRUE(port.Open(4)) << "closing must leave the port free for the next opening";
}

TEST_F(PortDirectoryTest, WhatIsNotATerminalIsRefusedAndLeftAlone) {
    const std::string content = "not a modem\r\n";
    PutFile(directory.Path() + "/COM5", content);
    Link("COM6", "/dev/null");
    Link("COM7", directory.Path() + "/nowhere");
    std::filesystem::create_directory(directory.Path() + "/COM8");

    const std::pair<int, PortProblem> cases[] = {
        {5, PortProblem::NotSerial},
        {6, PortProblem::NotSerial},  // /dev/null opens but is no terminal
        {7, PortProblem::Absent},
        {8, PortProblem::NotSerial},
    };
    for (const auto& [portNumber, problem] : cases) {
        PosixSerialPort port;
        const PortOpening opening = port.Open(portNumber);
        EXPECT_FALSE(opening) << portNumber;
        EXPECT_EQ(opening.Problem(), problem) << portNumber;
        EXPECT_FALSE(port.IsOpen()) << portNumber;
        EXPECT_TRUE(port.DevicePath().empty()) << portNumber;
    }
    EXPECT_EQ(FileBytes(directory.Path() + "/COM5"), content);
}

TEST_F(PortDirectoryTest, AHeldOrForbiddenTerminalSaysSo) {
    PseudoTerminal pty;
    PosixSerialPort holder;
    ASSERT_TRUE(holder.OpenPath(pty.SlaveName()));
    PosixSerialPort second;
    EXPECT_EQ(second.OpenPath(pty.SlaveName()).Problem(), PortProblem::InUse);
    holder.Close();

    if (geteuid() == 0) return;  // root may use any device
    ASSERT_EQ(chmod(pty.SlaveName().c_str(), 0), 0);
    EXPECT_EQ(second.OpenPath(pty.SlaveName()).Problem(), PortProblem::NoPermission);
}

}  // namespace
}  // namespace torva
