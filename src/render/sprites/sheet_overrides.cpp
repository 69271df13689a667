// Decoding and holding the sprite-sheet overrides.
#include "render/sprites/sheet_overrides.h"

#include "support/base64.h"
#include "support/error_chain.h"

#include <stdexcept>

namespace tw::sprites {

namespace {

// Converts whole-sheet images between raw bytes and data URLs, and holds the decoded overrides in
// one mutex-guarded table for the program. Encoding checks the bytes through decodeSheet first;
// storing runs the other way, from data URL to bytes to pixels, for URLs that differ from the
// stored ones. The generation counter tells a reader that the table has changed since it last
// looked.
bool isPng(std::string_view bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n");
}

// The format name sits at offset 8, after "RIFF" and a four-byte size. The length test comes first
// because `substr` throws when it starts past the end.
bool isWebp(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP";
}

/// Every sheet is this many pixels square; the frame tables address it so.
constexpr int sheetSize = 1024;

RgbaImage decodeSheet(std::string_view bytes) {
    if (!isPng(bytes) && !isWebp(bytes)) {
        throw std::runtime_error("not a PNG or WebP image");
    }
    RgbaImage image = decodeImage(bytes);
    if (image.width != sheetSize || image.height != sheetSize) {
        throw std::runtime_error("the image is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                                 " pixels; a sprite sheet is " + std::to_string(sheetSize) + " x " +
                                 std::to_string(sheetSize));
    }
    return image;
}

} // namespace

std::string dataUrlBytes(std::string_view dataUrl) {
    const std::string_view marker = ";base64,";
    const auto at = dataUrl.find(marker);
    if (!dataUrl.starts_with("data:") || at == std::string_view::npos) {
        throw std::runtime_error("not a base64 data URL");
    }
    return base64Decode(dataUrl.substr(at + marker.size()), Base64Alphabet::standard);
}

std::string imageDataUrl(std::string_view bytes) {
    // The decoded image is dropped; the call is here for its throw, so only a decodable sheet of
    // the right size gets encoded.
    decodeSheet(bytes);
    return std::string(isPng(bytes) ? "data:image/png;base64," : "data:image/webp;base64,") +
           base64Encode(bytes, Base64Alphabet::standard);
}

SheetOverrides& SheetOverrides::instance() {
    static SheetOverrides overrides;
    return overrides;
}

void SheetOverrides::set(const std::map<std::string, std::string>& dataUrls,
                         std::map<std::string, std::string>* failures) {
    std::lock_guard lock(mutex_);
    std::map<std::string, Entry, std::less<>> next;
    bool changed = false;
    for (const auto& [name, dataUrl] : dataUrls) {
        if (const auto kept = entries_.find(name); kept != entries_.end() && kept->second.dataUrl == dataUrl) {
            // Copying the entry shares its image pointer, so an unchanged URL costs no second
            // decode.
            next.emplace(name, kept->second);
            continue;
        }
        changed = true;
        try {
            // When this throws, the name stays out of `next`, so an image it had before goes too.
            next.emplace(name, Entry{dataUrl, std::make_shared<const RgbaImage>(decodeSheet(dataUrlBytes(dataUrl)))});
        } catch (const std::exception& error) {
            if (failures) {
                (*failures)[name] = formatErrorChain(error);
            }
        }
    }
    // The loop sees only the names given, so removals show up in the count: with two stored and
    // one given unchanged, 1 differs from 2 and the generation rises.
    changed = changed || next.size() != entries_.size();
    entries_ = std::move(next);
    if (changed) {
        ++generation_;
    }
}

std::shared_ptr<const RgbaImage> SheetOverrides::image(std::string_view optionName) const {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(optionName);
    // The shared pointer keeps the pixels alive for the caller after a later `set` drops the
    // entry.
    return found == entries_.end() ? nullptr : found->second.image;
}

std::uint64_t SheetOverrides::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

} // namespace tw::sprites
