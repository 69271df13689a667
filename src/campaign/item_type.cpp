// Names and id prefixes of item types.
#include "campaign/item_type.h"

#include <array>

namespace tw {

namespace {
// Maps each item type to its written name and its id prefix through one constant table indexed by
// the enum value. The lookups by type cast the enum straight to a row number, so the rows must
// stay in the enum's order, while parsing goes the other way with a linear search.
struct TypeEntry {
    std::string_view name;
    std::string_view prefix;
};
// In enum order.
constexpr std::array<TypeEntry, itemTypeCount> typeTable{{
    {"ball", "bl"},
    {"barrier", "br"},
    {"block", "b"},
    {"bubbles", "bb"},
    {"button", "bu"},
    {"charles", "ch"},
    {"conveyor", "co"},
    {"deadlyBlock", "db"},
    {"door", "d"},
    {"emitter", "e"},
    {"firedDoughnut", "fd"},
    {"floatingText", "ft"},
    {"floor", "f"},
    {"hushPuppy", "h"},
    {"joystick", "j"},
    {"lamp", "la"},
    {"lift", "l"},
    {"mirror", "mr"},
    {"monster", "m"},
    {"moveableDeadly", "md"},
    {"movingPlatform", "mp"},
    {"pickup", "pi"},
    {"player", "pl"},
    {"portableBlock", "pr"},
    {"portableTeleporter", "pt"},
    {"pushableBlock", "pu"},
    {"sceneryCrown", "sc"},
    {"sceneryPlayer", "sp"},
    {"slidingBlock", "sb"},
    {"slidingDeadly", "sd"},
    {"spikes", "sk"},
    {"spring", "sg"},
    {"switch", "sw"},
    {"teleporter", "t"},
    {"wall", "w"},
    {"timer", "ti"},
    {"tibbit", "tibbit"},
    {"wendle", "wendle"},
    {"tibbitWendle", "tibbitWendle"},
    {"doorFrame", "df"},
    {"doorLegs", "dl"},
    {"portal", "po"},
    {"stopAutowalk", "sa"},
    {"blocker", "bl"},
    {"lightBeam", "lb"},
    {"particle", "pa"},
    {"soundEffect", "se"},
    {"outOfBounds", "oo"},
}};
} // namespace

std::string_view itemTypeName(ItemType type) {
    return typeTable[static_cast<size_t>(type)].name;
}

// The name must match exactly, so "block" gives row 2 and an unknown name gives nullopt. Names of
// play-only types such as "tibbit" parse too; isDefinitionType tells the two groups apart.
std::optional<ItemType> parseItemType(std::string_view name) {
    for (size_t i = 0; i < typeTable.size(); ++i) {
        if (typeTable[i].name == name) {
            return static_cast<ItemType>(i);
        }
    }
    return std::nullopt;
}

// Relies on timer, value 35, being the last definition type in the enum, so a type added after it
// counts as existing only in play.
bool isDefinitionType(ItemType type) {
    return static_cast<int>(type) <= static_cast<int>(ItemType::timer);
}

std::string_view itemIdPrefix(ItemType type) {
    return typeTable[static_cast<size_t>(type)].prefix;
}

} // namespace tw
