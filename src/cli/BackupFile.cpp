/*
 * Turns the adapter's settings into a JSON backup document and turns such a document back into
 * checked assignments. Writing walks the setting catalogue and keeps what the adapter's firmware
 * has. Reading runs in two stages: the file is examined and loaded, then its text is parsed, its
 * format version judged and each setting looked up and checked. The first problem found throws a
 * usage failure naming the file, so a caller gets a complete result or none.
 */
#include "cli/BackupFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliFailure.h"
#include "cli/SettingValues.h"
#include "cli/StrictJson.h"
#include "common/EscapedBytes.h"

namespace torva::cli {

namespace {

constexpr const char* kFormatName = "torvactl settings backup";
// Far above any backup; a larger file is not one.
constexpr off_t kMaxBackupBytes = 1 << 20;

// The text takes 20 characters and a closing NUL, as in 2026-12-13T17:30:00Z, so the 32-byte
// buffer is enough.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    // Windows takes the result first and the time second, the reverse of gmtime_r.
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Returns the failure rather than throwing it, so the throw stays visible at each place that gives
// up.
CliFailure BadFile(const std::string& path, const std::string& why) {
    return CliFailure(kBadUsage, "backup file " + path + ": " + why);
}

// A member of another type counts as missing and gives an empty text; these texts only describe a
// backup and are no reason to refuse it.
std::string TextMember(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

Json MakeBackup(const DeviceSettings& settings) {
    Json values = Json::object();
    for (const SettingDefinition& s : SettingCatalogue())
        if (settings.RomVersion >= s.firmware) values[s.name] = ToJson(s.read(settings));
    // JSON text is UTF-8, so the adapter's Latin-1 texts are converted before they go in.
    return Json{
        {"format", kFormatName},
        {"format-version", kBackupFormatVersion},
        {"adapter", {{"version", Latin1ToUtf8(settings.InfoText[3])}, {"product", Latin1ToUtf8(settings.InfoText[4])}}},
        {"time", UtcNow()},
        {"settings", values},
    };
}

LoadedBackup ReadBackup(const std::string& path) {
    // Only a regular file: a FIFO or a device could keep the read waiting.
    struct stat status {};
    // stat follows links, so a link to a regular file is accepted.
    if (stat(path.c_str(), &status) != 0) throw BadFile(path, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) throw BadFile(path, "not a regular file");
    // Exactly 1048576 bytes still pass; one more is refused before anything is read into memory.
    if (status.st_size > kMaxBackupBytes) throw BadFile(path, "too large to be a backup");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // An empty file ends here too: inserting a stream buffer that yields no characters sets the
    // failbit.
    if (!file || !(text << file.rdbuf())) throw BadFile(path, "cannot be read");
    return ParseBackup(text.str(), path);
}

LoadedBackup ParseBackup(const std::string& text, const std::string& path) {
    Json document;
    try {
        document = ParseStrictJson(text);
    } catch (const JsonRefused& refused) {
        throw BadFile(path, refused.what());
    }
    if (!document.is_object()) throw BadFile(path, "not a settings backup (no JSON object)");
    const auto version = document.find("format-version");
    if (version == document.end()) throw BadFile(path, "lacks its format version");
    // Signed and unsigned apart: a huge unsigned number must not wrap round.
    const bool wholeFromOne = version->is_number_unsigned()
                                  ? version->get<std::uint64_t>() >= 1
                                  : version->is_number_integer() && version->get<std::int64_t>() >= 1;
    if (!wholeFromOne) throw BadFile(path, "its format version is not a whole number from 1");
    // The test above has ruled out negative numbers, so reading the version as unsigned cannot
    // change its value.
    if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kBackupFormatVersion))
        throw BadFile(path, "its format version " + version->dump() + " is newer than this torvactl reads (" +
                                std::to_string(kBackupFormatVersion) + ")");
    const auto settings = document.find("settings");
    if (settings == document.end() || !settings->is_object()) throw BadFile(path, "lacks its settings");

    LoadedBackup backup;
    if (const auto adapter = document.find("adapter"); adapter != document.end() && adapter->is_object()) {
        backup.version = TextMember(*adapter, "version");
        backup.product = TextMember(*adapter, "product");
    }
    backup.time = TextMember(document, "time");
    for (const auto& [name, value] : settings->items()) {
        const SettingDefinition* setting = FindSetting(name);
        if (setting == nullptr) throw BadFile(path, "unknown setting " + EscapeBytes(name));
        // Checked as escaped: a text that needs escaping is no setting's
        // value either way, and the message then shows it harmlessly.
        const Json checked = value.is_string() ? Json(EscapeBytes(value.get<std::string>())) : value;
        // Stays empty when FromJson yields nothing, because CheckStoredValue is then not called;
        // the message below relies on that to choose its own words.
        std::string error;
        const auto parsed = FromJson(checked);
        // A whole number that FromJson cannot take has the right kind but does not fit, so it must
        // be caught before the wrong-type message.
        if (!parsed && value.is_number_integer()) throw BadFile(path, name + ": " + value.dump() + " is out of range");
        if (!parsed || !CheckStoredValue(*setting, *parsed, error))
            throw BadFile(path, error.empty() ? name + ": " + Excerpt(value.dump()) + " is of the wrong type" : error);
        backup.values.push_back({setting, *parsed});
    }
    return backup;
}

}  // namespace torva::cli
