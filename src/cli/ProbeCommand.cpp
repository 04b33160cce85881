/*
 * Connects to one adapter and prints what it is and how the link to it stands, as one JSON object
 * or as `name = value` lines. Connecting comes first because the link state, version text and
 * update flag that fill the later fields are taken from the connection. An adapter with an
 * incomplete update goes down a shorter path: it is not asked for its product, and its result
 * codes are given as "unknown".
 */
#include <iostream>

#include <nlohmann/json.hpp>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/SettingCatalogue.h"
#include "cli/SettingValues.h"
#include "cli/SettingsOutput.h"
#include "common/EscapedBytes.h"
#include "exchange/AnswerValue.h"
#include "serial/LinkTarget.h"
#include "settings/ReadAllSettings.h"

namespace torva::cli {

int RunProbe(const GlobalOptions& options) {
    AdapterConnection connection(ConnectionFrom(options));
    connection.Connect();
    const LinkState& link = connection.Link();

    const std::string version = connection.VersionText();
    std::string product;
    float firmware = 0.0f;
    // ATI4 goes out only in normal mode. Otherwise product stays empty and firmware stays 0, which
    // is also the fallback when no number can be read from the version text.
    if (!connection.UpdateIncomplete()) {
        product = connection.Identify("ATI4");
        firmware = VersionFromInfoText(version).value_or(0.0f);
    }
    // The handshake does not look at the result code of an adapter in that state.
    const std::string codes = connection.UpdateIncomplete() ? "unknown" : (link.VerboseCodes ? "words" : "digits");
    // The device behind a COM name (a link in the current directory) or a
    // stable name given with --port, as `ports` shows where an entry leads.
    const std::string target = LinkTarget(connection.Port().devicePath);
    const std::string device = target.empty() ? connection.Port().devicePath : target;
    const std::string mode = connection.UpdateIncomplete() ? "update-incomplete" : "normal";

    if (options.json) {
        // The adapter's texts are converted because dump() by default throws on bytes that are not
        // UTF-8. An unasked product is null here, but an empty text in the plain output.
        Json out = {
            {"port", connection.Port().name},
            {"device", device},
            {"speed", connection.Speed()},
            {"echo", link.EchoOn},
            {"result-codes", codes},
            {"version", Latin1ToUtf8(version)},
            {"firmware", FirmwareText(firmware)},
            {"product", connection.UpdateIncomplete() ? Json(nullptr) : Json(Latin1ToUtf8(product))},
            {"mode", mode},
        };
        std::cout << out.dump(2) << '\n';
    } else {
        std::cout << "port = " << connection.Port().name << '\n'
                  << "device = " << EscapeBytes(device) << '\n'
                  << "speed = " << connection.Speed() << '\n'
                  << "echo = " << (link.EchoOn ? "on" : "off") << '\n'
                  << "result-codes = " << codes << '\n'
                  << "version = " << EscapeBytes(version) << '\n'
                  << "firmware = " << FirmwareText(firmware) << '\n'
                  << "product = " << EscapeBytes(product) << '\n'
                  << "mode = " << mode << '\n';
    }
    return kDone;
}

}  // namespace torva::cli
