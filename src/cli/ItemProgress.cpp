/*
 * Redraws a single progress line in place by returning to its start, and wipes it when the object
 * goes.
 */
#include "cli/ItemProgress.h"

#include <algorithm>

namespace torva::cli {

ItemProgress::ItemProgress(std::string what, std::ostream& out, bool shown, Clock& clock)
    : what_(std::move(what)), out_(out), shown_(shown), clock_(clock), start_(clock.MonotonicSeconds()) {}

// A width of zero means nothing was ever drawn, so quick work leaves no trace in the output.
ItemProgress::~ItemProgress() {
    if (drawnWidth_ != 0) out_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
}

void ItemProgress::Done(std::size_t done, std::size_t total) {
    const double now = clock_.MonotonicSeconds();
    // The last item skips the redraw interval, but not the quiet period.
    if (!shown_ || now - start_ < kQuietSeconds || (now - lastDraw_ < kRedrawSeconds && done < total)) return;
    lastDraw_ = now;
    std::string text = what_ + ": " + std::to_string(done) + " of " + std::to_string(total);
    const std::size_t width = text.size();
    // Blanks cover what a longer earlier text left behind.
    if (width < drawnWidth_) text.append(drawnWidth_ - width, ' ');
    drawnWidth_ = std::max(width, drawnWidth_);
    out_ << '\r' << text << std::flush;
}

}  // namespace torva::cli
