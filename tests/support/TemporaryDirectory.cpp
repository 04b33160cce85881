#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <random>

namespace torva::testing {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) return;
    std::random_device seed;
    std::mt19937_64 names(seed());
    // create_directory makes a new one or fails: an existing one is never taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / ("torva-" + std::to_string(names() % 1000000000000ULL));
        if (fs::create_directory(candidate, error) && !error) {
            path_ = candidate.string();
            return;
        }
    }
}

TemporaryDirectory::~TemporaryDirectory() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

CurrentDirectory::CurrentDirectory(const std::string& directory) {
    std::error_code error;
    const auto previous = fs::current_path(error);
    if (error) return;
    fs::current_path(directory, error);
    if (error) return;
    previous_ = previous.string();
    entered_ = true;
}

CurrentDirectory::~CurrentDirectory() {
    // A failure leaves nowhere better to go; each test enters its own anyway.
    if (!entered_) return;
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

}  // namespace torva::testing
