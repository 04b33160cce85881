#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "serial/Clock.h"

namespace torva::cli {

// "reading the settings: 34 of 86" on one line of a terminal, for work that
// has lasted more than about two seconds; nothing when shown is false (no
// terminal) or the work ends sooner. The line is cleared at the end, so
// the command's own output stays as it is.
class ItemProgress {
public:
    ItemProgress(std::string what, std::ostream& out, bool shown, Clock& clock);
    ~ItemProgress();
    ItemProgress(const ItemProgress&) = delete;
    ItemProgress& operator=(const ItemProgress&) = delete;

    void Done(std::size_t done, std::size_t total);

    static constexpr double kQuietSeconds = 2.0;
    static constexpr double kRedrawSeconds = 0.25;

private:
    std::string what_;
    std::ostream& out_;
    bool shown_;
    Clock& clock_;
    double start_;
    double lastDraw_ = -1e9;
    std::size_t drawnWidth_ = 0;
};

}  // namespace torva::cli
