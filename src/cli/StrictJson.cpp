#include "cli/StrictJson.h"

#include <set>
#include <vector>

namespace torva::cli {

std::string Excerpt(const std::string& text, std::size_t maxBytes) {
    return text.size() <= maxBytes ? text : text.substr(0, maxBytes) + "...";
}

Json ParseStrictJson(const std::string& text) {
    // The keys seen so far in each open object or array (arrays keep none).
    std::vector<std::set<std::string>> open;
    const auto check = [&open](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (open.size() >= static_cast<std::size_t>(kMaxJsonDepth))
                    throw JsonRefused("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
                open.emplace_back();
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end: open.pop_back(); break;
            case Json::parse_event_t::key:
                if (!open.back().insert(parsed.get<std::string>()).second)
                    throw JsonRefused("the key " + parsed.dump() + " stands twice in one object");
                break;
            case Json::parse_event_t::value: break;
        }
        return true;
    };
    try {
        return Json::parse(text, check);
    } catch (const Json::exception& error) {
        // Syntax errors and numbers out of range alike; the library quotes
        // the token at fault, which may be the size of the file.
        constexpr std::size_t kMaxLibraryMessage = 200;
        throw JsonRefused("not JSON (" + Excerpt(error.what(), kMaxLibraryMessage) + ")");
    }
}

}  // namespace torva::cli
