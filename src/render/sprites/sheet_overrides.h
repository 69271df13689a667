// Sprite-sheet images given by the user in place of the built-in art, per sprite option: held as data URLs in
// the store (and persisted), each turned into an image once and reused wherever that option's sheet is loaded.
#pragma once

#include "render/sprites/sheet_image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tw::sprites {

/// The bytes a base64 data URL carries ("data:image/png;base64,..."). Throws "not a base64 data URL" for any
/// other text, or the base64 decoder's complaint.
std::string dataUrlBytes(std::string_view dataUrl);

/// A data URL of PNG or WebP bytes of a whole sheet. Throws "not a PNG or WebP image" for other bytes, the
/// decoder's complaint for an image that does not decode, and says so for one that is not 1024 x 1024, so that
/// nothing unusable is ever stored.
std::string imageDataUrl(std::string_view bytes);

/// The overrides in force for the whole program. Sheets are loaded off the frame, so it is safe to use from
/// any thread.
class SheetOverrides {
public:
    static SheetOverrides& instance();

    /// Takes the store's overrides (option name to data URL). An image already decoded for the same data URL is
    /// kept; an override that cannot be decoded is left out and reported in `failures` (option name to reason).
    void set(const std::map<std::string, std::string>& dataUrls, std::map<std::string, std::string>* failures);

    /// The override image of an option, or null.
    std::shared_ptr<const RgbaImage> image(std::string_view optionName) const;

    /// Grows whenever an override is added, replaced or removed: a sheet loaded before is stale.
    std::uint64_t generation() const;

private:
    struct Entry {
        std::string dataUrl;
        std::shared_ptr<const RgbaImage> image;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t generation_ = 0;
};

} // namespace tw::sprites
