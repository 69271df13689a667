// The table of shared item presentations: one record per distinct presentation, found by a hash of its fields.
#include "world_state/item_presentation.h"

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace tw {

// Turns a presentation built by a caller into a pointer to one lasting equal record. A request is
// compared with the plain record first, then with a small per-thread cache, and last with the
// table that all threads share under a mutex. The hash only narrows the search; a field-by-field
// comparison decides each match. Table records are neither changed nor removed, which is what lets
// the caches and callers keep bare pointers to them.
constinit const ItemPresentation plainPresentation{};

namespace {

// Comparing bits also lets a NaN match itself; with ==, a presentation holding one would never be
// found again and each request would add a record.
std::uint64_t bitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

bool sameBits(const Xyz& a, const Xyz& b) {
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z);
}

bool sameBits(const std::optional<Xyz>& a, const std::optional<Xyz>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

bool sameBits(const std::vector<Xyz>& a, const std::vector<Xyz>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameBits(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

bool sameShadow(const std::optional<ShadowCastTexture>& a, const std::optional<ShadowCastTexture>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (a->textureId == b->textureId && a->animated == b->animated && a->flipX == b->flipX &&
                  a->flipsOnOddQuarterCameraTurns == b->flipsOnOddQuarterCameraTurns);
}

// Has to cover every field of ItemPresentation: two values differing only in a field left out here
// would share one record. Both lists compare in order, so the same entries rearranged make a
// different presentation.
bool samePresentation(const ItemPresentation& a, const ItemPresentation& b) {
    return a.fixedZIndex == b.fixedZIndex && a.renders == b.renders &&
           sameShadow(a.shadowCastTexture, b.shadowCastTexture) && a.castsWholeShadows == b.castsWholeShadows &&
           a.castsShadowWhileStoodOn == b.castsShadowWhileStoodOn && sameBits(a.shadowOffset, b.shadowOffset) &&
           a.noShadowCastOn == b.noShadowCastOn && sameBits(a.hintShadowDirections, b.hintShadowDirections) &&
           a.noSoundPan == b.noSoundPan;
}

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void mixXyz(std::size_t& seed, const Xyz& v) {
    mix(seed, bitsOf(v.x));
    mix(seed, bitsOf(v.y));
    mix(seed, bitsOf(v.z));
}

std::size_t hashOf(const ItemPresentation& p) {
    std::size_t seed = 0;
    // Present values map to odd numbers, so none can equal the 0 of an absent one: index 0 gives
    // 1, index 3 gives 7.
    mix(seed, p.fixedZIndex ? static_cast<std::size_t>(*p.fixedZIndex) * 2 + 1 : 0);
    mix(seed, p.renders ? (*p.renders ? 2 : 1) : 0);
    // An absent texture mixes in nothing; a resulting collision costs only an extra comparison.
    if (p.shadowCastTexture) {
        mix(seed, std::hash<std::string>{}(p.shadowCastTexture->textureId));
        mix(seed, (p.shadowCastTexture->animated ? 1u : 0u) | (p.shadowCastTexture->flipX ? 2u : 0u) |
                      (p.shadowCastTexture->flipsOnOddQuarterCameraTurns ? 4u : 0u));
    }
    mix(seed, (p.castsWholeShadows ? 1u : 0u) | (p.castsShadowWhileStoodOn ? 2u : 0u) | (p.noSoundPan ? 4u : 0u));
    if (p.shadowOffset) {
        mixXyz(seed, *p.shadowOffset);
    }
    for (ItemType type : p.noShadowCastOn) {
        mix(seed, static_cast<std::size_t>(type));
    }
    for (const Xyz& direction : p.hintShadowDirections) {
        mixXyz(seed, direction);
    }
    return seed;
}

struct PresentationTable {
    std::mutex mutex;
    // A multimap, because unequal presentations can have the same hash and each needs its own
    // entry.
    std::unordered_multimap<std::size_t, std::unique_ptr<const ItemPresentation>> byHash;
};

PresentationTable& table() {
    static auto* kept = new PresentationTable; // never destroyed: items may outlive static destruction
    return *kept;
}

const ItemPresentation* findOrAdd(const ItemPresentation& presentation, std::size_t hash) {
    PresentationTable& shared = table();
    // Held over both search and insertion, so two threads asking for the same new presentation
    // cannot each add it.
    const std::lock_guard lock(shared.mutex);
    const auto [first, last] = shared.byHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (samePresentation(*it->second, presentation)) {
            return it->second.get();
        }
    }
    return shared.byHash.emplace(hash, std::make_unique<const ItemPresentation>(presentation))->second.get();
}

} // namespace

const ItemPresentation* sharedPresentation(const ItemPresentation& presentation) {
    if (samePresentation(presentation, plainPresentation)) {
        return &plainPresentation;
    }
    // Entering a room asks for a hundred items' presentations, mostly a few over again: each thread remembers
    // the records it last found, by hash, and takes the lock only for one it has not met.
    constexpr std::size_t remembered = 64;
    thread_local std::array<const ItemPresentation*, remembered> recent{};
    const std::size_t hash = hashOf(presentation);
    // A reference, so the assignment below refills the cache. Hashes 5 and 69 both land in slot 5
    // and displace each other there, hence the full comparison before a slot is used.
    const ItemPresentation*& slot = recent[hash % remembered];
    if (!slot || !samePresentation(*slot, presentation)) {
        slot = findOrAdd(presentation, hash);
    }
    return slot;
}

} // namespace tw
