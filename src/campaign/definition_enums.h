// The enumerated strings of room and item definitions, each with its names as written in campaign files.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tw {

// Ties closed sets of values to the strings that campaign files use for them. Each enumeration has
// an EnumNames specialisation whose array lists the spellings in enumerator order, so an
// enumerator's number is the index of its name. enumName goes from value to text by indexing, and
// parseEnum goes back by searching the array and casting the index found. Adding, removing or
// moving an enumerator therefore means making the same change in its array. The primary EnumNames
// template is only declared, so using either function on an enumeration without a specialisation
// fails to compile.
enum class Planet { grimhold, jail, sandmere, inkdeep, penitentiary, safari, moonbase, market };
enum class RoomShade { basic, dimmed };
enum class RoomDecoration { crossover, arrowLeft, divideAlongY };

// Only moreFruits is spelled differently in files, because a hyphen can't appear in a C++
// identifier; the other tiles use the enumerator's own name.
enum class WallTile {
    plain,
    armour,
    shield,
    book,
    cowboy,
    hieroglyphics,
    sarcophagus,
    bars,
    passage,
    fruits,
    moreFruits, // "more-fruits"
    coil,
    window,
    window1,
    window2,
    window3,
    loop,
    skeleton,
    wall,
};

// Here `none` is a floor type that a file names explicitly. It is not the same as a missing field,
// which parsing code expresses with an empty optional.
enum class FloorType { standable, none, deadly };
enum class BlockStyle { organic, artificial, book, tower };
enum class DeadlyBlockStyle { volcano, toaster };
enum class DisappearOn { stand, touch };
// One value wider than PlayerCharacter, which has no tibbitWendle. Because the two are separate
// enumerations, a scenery character can't be passed where a playable one is expected.
enum class SceneryCharacter { tibbit, wendle, tibbitWendle };
enum class PortableBlockStyle { cube, drum, sticks };
enum class SlidingBlockStyle { book, puck };
enum class SlidingDeadlyStyle { spikyBall };
enum class MoveableDeadlyStyle { deadFish };

/// When a monster or moving platform starts moving.
enum class Activation { on, off, afterPlayerNear, whilePlayerNear, onStand };

// The order here must match EnumNames<Movement> entry for entry. Many of the names are long and
// alike, so a swap would still compile and would silently change how campaign files are read.
enum class Movement {
    patrolRandomlyDiagonal,
    patrolRandomlyXy8,
    patrolRandomlyXy4,
    patrolRandomlyXy4AndReverse,
    towardsTrippedOnAxisXy4,
    towardsOnShortestAxisXy4,
    towardsAnalogue,
    towardsAnalogueUnlessPlanetCrowns,
    turnToPlayer,
    backForth,
    forwards,
    clockwise,
    anticlockwise,
};

enum class MonsterKind {
    cyberman,
    dalek,
    skiHead,
    homingBot,
    turtle,
    helicopterBug,
    bubbleRobot,
    monkey,
    computerBot,
    elephant,
    elephantHead,
    emperorsGuardian,
    emperor,
};

enum class SkiHeadStyle { greenAndPink, starsAndStripes };
/// Whether a switch or button changes items in the room or something in the store.
enum class SwitchScope { inRoom, inStore };
enum class Setting { left, right };
enum class ButtonAction { nextSpritesOption };

// extraLife is the one value whose file spelling differs ("extra-life").
enum class PickupGives { scroll, extraLife, reincarnation, shield, doughnuts, jumps, crown, fast, hooter, bag };

/// Where a scroll's text comes from: a manual page, or its own `markdown` ("inline").
enum class ScrollSource { manual, inlineText };
enum class PlayerCharacter { tibbit, wendle };
enum class BubblesStyle { white };
/// What a puff of bubbles replaced.
enum class BubblesWasType { pickup, hushPuppy, firedDoughnut, disappearing };

/// Names of each enumeration in enum order.
template <class E> struct EnumNames;

template <> struct EnumNames<Planet> {
    // The array size is written out by hand. Too many names for it won't compile, but too few
    // leave empty names at the end, so the size has to grow together with the enumerators and the
    // list.
    static constexpr std::array<std::string_view, 8> names{"grimhold",     "jail",   "sandmere", "inkdeep",
                                                           "penitentiary", "safari", "moonbase", "market"};
};
template <> struct EnumNames<RoomShade> { static constexpr std::array<std::string_view, 2> names{"basic", "dimmed"}; };
template <> struct EnumNames<RoomDecoration> {
    static constexpr std::array<std::string_view, 3> names{"crossover", "arrowLeft", "divideAlongY"};
};
template <> struct EnumNames<WallTile> {
    // Position matters, not spelling: moreFruits is enumerator 10, counting from 0, and
    // "more-fruits" is entry 10 here.
    static constexpr std::array<std::string_view, 19> names{
        "plain",   "armour",  "shield", "book",        "cowboy", "hieroglyphics", "sarcophagus",
        "bars",    "passage", "fruits", "more-fruits", "coil",   "window",        "window1",
        "window2", "window3", "loop",   "skeleton",    "wall"};
};
template <> struct EnumNames<FloorType> {
    static constexpr std::array<std::string_view, 3> names{"standable", "none", "deadly"};
};
template <> struct EnumNames<BlockStyle> {
    static constexpr std::array<std::string_view, 4> names{"organic", "artificial", "book", "tower"};
};
template <> struct EnumNames<DeadlyBlockStyle> {
    static constexpr std::array<std::string_view, 2> names{"volcano", "toaster"};
};
template <> struct EnumNames<DisappearOn> { static constexpr std::array<std::string_view, 2> names{"stand", "touch"}; };
template <> struct EnumNames<SceneryCharacter> {
    static constexpr std::array<std::string_view, 3> names{"tibbit", "wendle", "tibbitWendle"};
};
template <> struct EnumNames<PortableBlockStyle> {
    static constexpr std::array<std::string_view, 3> names{"cube", "drum", "sticks"};
};
template <> struct EnumNames<SlidingBlockStyle> {
    // "book" also names a wall tile and a block style. That causes no clash, because each lookup
    // searches one enumeration's array: "book" is 0 here, 2 in BlockStyle and 3 in WallTile.
    static constexpr std::array<std::string_view, 2> names{"book", "puck"};
};
template <> struct EnumNames<SlidingDeadlyStyle> {
    static constexpr std::array<std::string_view, 1> names{"spikyBall"};
};
template <> struct EnumNames<MoveableDeadlyStyle> {
    static constexpr std::array<std::string_view, 1> names{"deadFish"};
};
template <> struct EnumNames<Activation> {
    // Activation and Movement names are hyphenated in files, while monster kinds and styles keep
    // camel case. No single rule derives a spelling from an enumerator, which is why the names are
    // listed.
    static constexpr std::array<std::string_view, 5> names{"on", "off", "after-player-near", "while-player-near",
                                                           "on-stand"};
};
template <> struct EnumNames<Movement> {
    static constexpr std::array<std::string_view, 13> names{"patrol-randomly-diagonal",
                                                            "patrol-randomly-xy8",
                                                            "patrol-randomly-xy4",
                                                            "patrol-randomly-xy4-and-reverse",
                                                            "towards-tripped-on-axis-xy4",
                                                            "towards-on-shortest-axis-xy4",
                                                            "towards-analogue",
                                                            "towards-analogue-unless-planet-crowns",
                                                            "turn-to-player",
                                                            "back-forth",
                                                            "forwards",
                                                            "clockwise",
                                                            "anticlockwise"};
};
template <> struct EnumNames<MonsterKind> {
    static constexpr std::array<std::string_view, 13> names{
        "cyberman", "dalek",       "skiHead",  "homingBot",    "turtle",           "helicopterBug", "bubbleRobot",
        "monkey",   "computerBot", "elephant", "elephantHead", "emperorsGuardian", "emperor"};
};
template <> struct EnumNames<SkiHeadStyle> {
    static constexpr std::array<std::string_view, 2> names{"greenAndPink", "starsAndStripes"};
};
template <> struct EnumNames<SwitchScope> {
    static constexpr std::array<std::string_view, 2> names{"in-room", "in-store"};
};
template <> struct EnumNames<Setting> { static constexpr std::array<std::string_view, 2> names{"left", "right"}; };
template <> struct EnumNames<ButtonAction> {
    static constexpr std::array<std::string_view, 1> names{"nextSpritesOption"};
};
template <> struct EnumNames<PickupGives> {
    static constexpr std::array<std::string_view, 10> names{
        "scroll", "extra-life", "reincarnation", "shield", "doughnuts", "jumps", "crown", "fast", "hooter", "bag"};
};
template <> struct EnumNames<ScrollSource> {
    // The second name is "inline", a C++ keyword, so the enumerator had to be called something
    // else.
    static constexpr std::array<std::string_view, 2> names{"manual", "inline"};
};
template <> struct EnumNames<PlayerCharacter> {
    static constexpr std::array<std::string_view, 2> names{"tibbit", "wendle"};
};
template <> struct EnumNames<BubblesStyle> { static constexpr std::array<std::string_view, 1> names{"white"}; };
template <> struct EnumNames<BubblesWasType> {
    static constexpr std::array<std::string_view, 4> names{"pickup", "hushPuppy", "firedDoughnut", "disappearing"};
};

/// The value's name as written in campaign files ("more-fruits", "after-player-near", "in-room").
template <class E> constexpr std::string_view enumName(E value) {
    // The index isn't range-checked, so the value must be a declared enumerator. For example,
    // Movement::clockwise is 11 and yields entry 11, "clockwise".
    return EnumNames<E>::names[static_cast<std::size_t>(value)];
}

// Finds the value whose file spelling equals `name` exactly, case included, or nothing when there
// is none. For Activation, "off" matches at index 1 and gives Activation::off, while "Off" gives
// an empty result. It reports no error itself, so the caller decides what an unknown name means.
template <class E> constexpr std::optional<E> parseEnum(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            // The cast is valid because enumerators are numbered from 0 without gaps; giving one
            // an explicit number would break this and enumName alike.
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

} // namespace tw
