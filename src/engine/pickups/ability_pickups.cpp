// The pickups that give a character an ability or lives. The joined character takes each gift into the
// record it belongs to; shields and extra lives go to both of its records.
#include "engine/pickups/pickup_families.h"
#include "world_state/item_in_play.h"

namespace tw {

namespace {

// Applies a pickup's gift to the character's own records and returns the lines of text to show for
// it. A gift that belongs to one record is refused with an empty result, and nothing changes, when
// the character lacks that record. Shields and lives instead go through a helper that visits
// whichever records exist.
constexpr double doughnutsPerPickup = 6;
constexpr double bigJumpsPerPickup = 10;
constexpr double livesPerPickup = 2;

void forEachRecord(ItemInPlay& character, auto&& give) {
    if (TibbitFields* tibbit = tibbitState(character)) {
        // Both records are passed as their common base, so one callback can serve either.
        give(static_cast<CharacterFields&>(*tibbit));
    }
    if (WendleFields* wendle = wendleState(character)) {
        give(static_cast<CharacterFields&>(*wendle));
    }
}

} // namespace

std::optional<TextLines> giveAbility(PickupGives gives, ItemInPlay& character) {
    TibbitFields* tibbit = tibbitState(character);
    WendleFields* wendle = wendleState(character);
    switch (gives) {
    case PickupGives::hooter:
        if (!tibbit) {
            return std::nullopt;
        }
        tibbit->hasHooter = true;
        return TextLines{"HOOTER", "COLLECTED"};
    case PickupGives::doughnuts:
        if (!tibbit) {
            return std::nullopt;
        }
        tibbit->doughnuts += doughnutsPerPickup;
        // The amount is spelled out in the text, so it must be changed together with the constant;
        // the same holds for big jumps and lives.
        return TextLines{"+6", "DOUGHNUTS"};
    case PickupGives::bag:
        if (!wendle) {
            return std::nullopt;
        }
        wendle->hasBag = true;
        return TextLines{"BAG", "COLLECTED"};
    case PickupGives::fast:
        if (!tibbit) {
            return std::nullopt;
        }
        // Marks the distance walked so far as the starting point, so a second pickup restarts the
        // fast steps instead of adding to them.
        tibbit->fastStepsStartedAtDistance = tibbit->gameWalkDistance;
        return TextLines{"⚡", "FAST STEPS"};
    case PickupGives::jumps:
        if (!wendle) {
            return std::nullopt;
        }
        wendle->bigJumps += bigJumpsPerPickup;
        return TextLines{"♨", "10", "BIG JUMPS"};
    case PickupGives::shield:
        // Each record is stamped with its own game time, as the two need not agree.
        forEachRecord(character, [](CharacterFields& record) { record.shieldCollectedAt = record.gameTime; });
        return TextLines{"🛡", "SHIELD"};
    case PickupGives::extraLife: {
        forEachRecord(character, [](CharacterFields& record) { record.lives += livesPerPickup; });
        TextLines lines{"+2", "LIVES"};
        // The joined character has had two lives added to both records, which the extra line tells
        // the player.
        if (character.type == ItemType::tibbitWendle) {
            lines.emplace_back("EACH");
        }
        return lines;
    }
    // These gifts are listed so that the switch names them, but they do not belong here: they
    // reach the assertion, and with assertions disabled they give an empty result.
    case PickupGives::scroll:
    case PickupGives::reincarnation:
    case PickupGives::crown:
        break;
    }
    assert(false && "giveAbility is only for the ability and life pickups");
    return std::nullopt;
}

} // namespace tw
