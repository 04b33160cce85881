/*
 * Sizes the string that a firmware image is read into.
 */
#include "update/UpdateFile.h"

#include <new>

namespace torva {

bool MakeRoomForImage(std::uint64_t size, std::string& image) {
    // Tested first because resize would throw length_error, which the catch below does not cover.
    if (size > image.max_size()) return false;
    try {
        image.clear();
        image.shrink_to_fit();
        image.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace torva
