// The whole settings read, every answer cut of the register table, against
// answers from the fuzz input; then the backup torvactl makes of what was
// read, which must read back as the same values. Only a digit text holding
// more than digits is refused on purpose: it could not go on the wire.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/BackupFile.h"
#include "cli/CliFailure.h"
#include "cli/SettingCatalogue.h"
#include "settings/ReadAllSettings.h"
#include "support/ScriptedSession.h"

namespace {

using torva::cli::SettingDefinition;

bool IsDigitTextWithOtherBytes(const SettingDefinition& setting, const torva::DeviceSettings& settings) {
    if (setting.kind != torva::ValueKind::Digits) return false;
    const torva::cli::SettingValue value = setting.read(settings);
    const auto* text = std::get_if<std::string>(&value);
    return text && !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "the backup of a read does not read back: %s\n", why.c_str());
    std::abort();
}

void CheckBackupReadsBack(const torva::DeviceSettings& settings) {
    for (const SettingDefinition& s : torva::cli::SettingCatalogue())
        if (IsDigitTextWithOtherBytes(s, settings)) return;
    torva::cli::LoadedBackup backup;
    try {
        backup = torva::cli::ParseBackup(torva::cli::MakeBackup(settings).dump(2) + "\n", "backup.json");
    } catch (const torva::cli::CliFailure& refused) {
        Fail(refused.what());
    }
    const auto held = std::count_if(torva::cli::SettingCatalogue().begin(), torva::cli::SettingCatalogue().end(),
                                    [&](const SettingDefinition& s) { return settings.RomVersion >= s.firmware; });
    if (backup.values.size() != static_cast<std::size_t>(held)) Fail("settings are missing");
    for (const torva::cli::Assignment& a : backup.values)
        if (a.value != a.setting->read(settings)) Fail(a.setting->name + " comes back changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    torva::fuzzing::ScriptedSession link({reinterpret_cast<const char*>(data), size});
    if (!link.Handshake()) return 0;
    torva::DeviceSettings settings;
    if (torva::ReadAllSettings(link.session.Exchange(), settings)) CheckBackupReadsBack(settings);
    return 0;
}
