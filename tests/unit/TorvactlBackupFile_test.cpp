// The backup file as torvactl writes and reads it: hostile files are refused
// with one clear message, and the adapter's bytes always make valid JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cli/BackupFile.h"
#include "cli/CliFailure.h"
#include "support/FileBytes.h"
#include "support/TemporaryDirectory.h"

namespace torva::cli {
namespace {

using testing::PutFile;
using testing::TemporaryDirectory;

std::string Nested(int levels, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(levels), '[') + inner +
           std::string(static_cast<std::size_t>(levels), ']');
}

std::string Backup(const std::string& settingsMembers, const std::string& version = "1") {
    return R"({"format": "torvactl settings backup", "format-version": )" + version +
           R"(, "adapter": {"version": "ROM Version V1.20", "product": "TORVA ISDN TA"}, "settings": {)" +
           settingsMembers + "}}";
}

struct RefusedFile {
    const char* what;
    std::string content;
    const char* message;  // a part of the failure's message
};

TEST(TorvactlBackupFile, HostileFilesAreRefusedWithAClearMessage) {
    const RefusedFile cases[] = {
        // Deep enough to overflow the stack of a recursive walk.
        {"deep value", Backup(R"("tel1.class": )" + Nested(50000)), "nested deeper than 32 levels"},
        {"deep beside", R"({"format-version": 1, "settings": {}, "x": )" + Nested(50000) + "}",
         "nested deeper than 32 levels"},
        {"one level too deep", Backup(R"("tel1.class": )" + Nested(31)), "nested deeper than 32 levels"},
        {"number beyond a double", Backup(R"("data.idle-minutes": 1e400)"), "not JSON"},
        {"largest unsigned", Backup(R"("data.idle-minutes": 18446744073709551615)"),
         "data.idle-minutes: 18446744073709551615 is out of range"},
        {"largest unsigned version", Backup("", "18446744073709551615"),
         "its format version 18446744073709551615 is newer"},
        {"negative version", Backup("", "-1"), "its format version is not a whole number from 1"},
        {"setting twice", Backup(R"("tel1.class": "fax", "tel1.class": "phone")"),
         "the key \"tel1.class\" stands twice"},
        {"member twice", R"({"format-version": 1, "settings": {}, "settings": {}})",
         "the key \"settings\" stands twice"},
        {"wrong type, long", Backup(R"("tel1.class": [")" + std::string(5000, '7') + R"("])"), "is of the wrong type"},
        {"long number", Backup(R"("data.idle-minutes": )" + std::string(5000, '7')), "not JSON"},
    };
    TemporaryDirectory folder;
    for (const RefusedFile& c : cases) {
        const std::string path = folder.Path() + "/backup.json";
        PutFile(path, c.content);
        try {
            ReadBackup(path);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CliFailure& failure) {
            const std::string message = failure.what();
            EXPECT_EQ(failure.Status(), kBadUsage) << c.what;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
            EXPECT_LT(message.size(), 300u) << c.what;
        }
    }
}

TEST(TorvactlBackupFile, NestingUpToTheLimitAndDistinctKeysAreRead) {
    TemporaryDirectory folder;
    const std::string path = folder.Path() + "/backup.json";
    // Three levels of the backup itself plus 29 in a member torvactl ignores.
    PutFile(path, R"({"format-version": 1, "settings": {"tel1.class": "fax", "tel2.class": "fax"}, "x": )" +
                      Nested(31) + "}");
    const LoadedBackup backup = ReadBackup(path);
    EXPECT_EQ(backup.values.size(), 2u);
}

TEST(TorvactlBackupFile, AdapterBytesAboveAsciiMakeValidJson) {
    DeviceSettings settings;
    settings.RomVersion = 1.2f;
    settings.SelfAddress[1] = "03\xB3\xFF";
    settings.SpeedDial[2][5].Subaddress = "\x80";
    const std::string text = MakeBackup(settings).dump();
    const Json back = Json::parse(text);
    EXPECT_EQ(back.at("settings").at("tel1.own-address"), "03\u00B3\u00FF");
    EXPECT_EQ(back.at("settings").at("speed-dial.tel2.05.subaddress"), "\xC2\x80");
}

// A paired choice whose companion holds a value no word names is kept as
// the adapter's own number, even one a word stands for with another
// companion; the backup must read back all the same.
TEST(TorvactlBackupFile, AnUnnamedPairReadsBackAsTheAdaptersNumber) {
    DeviceSettings settings;
    settings.RomVersion = 1.2f;
    settings.ThroughputBod = 1;
    settings.BacpOn = 2;
    const LoadedBackup backup = ParseBackup(MakeBackup(settings).dump(2) + "\n", "backup.json");
    const auto throughput = std::find_if(backup.values.begin(), backup.values.end(), [](const Assignment& a) {
        return a.setting->name == "data.throughput-bod";
    });
    ASSERT_NE(throughput, backup.values.end());
    EXPECT_EQ(throughput->value, SettingValue(1L));
}

}  // namespace
}  // namespace torva::cli
