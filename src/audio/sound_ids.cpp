// The fixed list of sound ids and their load groups.
#include "audio/sound_ids.h"

#include <algorithm>
#include <array>

namespace tw::audio {
namespace {

// Holds the table of sound ids and derives everything else from it: validity, load groups and
// asset addresses. Groups are not stored per sound; inGroup works them out from the small lists
// below, and soundsInGroup filters this table with it, so an id found only in a small list is
// never loaded. The array size must follow the number of entries, since a size too large would add
// empty ids that isSoundId accepts.
constexpr std::array<std::string_view, 78> allSoundIds = {
    "activate",
    "ballHit",
    "grimhold",
    "inkdeep",
    "bubbleRobotLoop",
    "buttonOff",
    "buttonOn",
    "carry",
    "collectedItem",
    "collectedRabbit",
    "conveyorEnd",
    "conveyorLoop",
    "conveyorStart",
    "crownSparkle",
    "deactivate",
    "destroy",
    "detect",
    "door",
    "doughnutSplat",
    "drum",
    "sandmere",
    "elephantHoot",
    "emit",
    "fall",
    "fanfare",
    "glassClink",
    "glide",
    "glitchRobot",
    "tibbitAccent",
    "tibbitJumping",
    "tibbitJumpStart",
    "tibbitWendleAccent",
    "tibbitWalk",
    "heavyScrape",
    "wendleAccent",
    "wendleJumping",
    "wendleJumpStart",
    "wendleWalk",
    "helicopter",
    "hooter",
    "hushPuppyVanish",
    "iceSlide",
    "intro",
    "jetpackLoop",
    "jetpackTurnaround",
    "loop",
    "lowerSmallMotorLoop",
    "lowHum",
    "market",
    "menuSofter",
    "metalClang",
    "mojoLoop",
    "mojoTurn",
    "monkeyTurn",
    "moonbase",
    "moonbaseDoor",
    "penitentiary",
    "robotWhirLoop",
    "rollingBallLoop",
    "safari",
    "scrape",
    "scrollOpen",
    "servoLoop",
    "servoStart",
    "servoStop",
    "setting0",
    "setting1",
    "setting2",
    "setting3",
    "softBump",
    "springBoing",
    "switchClick",
    "teleportIn",
    "teleportOut",
    "teleportWarningSiren",
    "toasterPopUp",
    "toasterPushDown",
    "uhOh",
};

constexpr std::array<std::string_view, 7> planetTunes = {"grimhold", "inkdeep",      "sandmere", "market",
                                                         "moonbase", "penitentiary", "safari"};
// "fanfare" is listed to keep it out of the gameplay group, yet inGroup also bars it from the menu
// group and loads it on demand.
constexpr std::array<std::string_view, 7> menuOnly = {"menuSofter", "scrollOpen", "setting0", "setting1",
                                                      "setting2",   "setting3",   "fanfare"};
// Needed in menus and in play, so these two ids belong to both groups.
constexpr std::array<std::string_view, 2> footsteps = {"tibbitWalk", "wendleWalk"};

template <std::size_t N> bool contains(const std::array<std::string_view, N>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Gameplay is the default: a new id that is in none of the lists lands there. Of the 78 ids, 8 are
// tunes (seven planets and "intro") and 7 are menuOnly, which leaves 63 for gameplay. Menus get 6
// + 2 = 8 and on demand gets 8 + 1 = 9; the sum is 80 because the two footsteps count twice.
bool inGroup(LoadGroup group, std::string_view id) {
    const bool tune = contains(planetTunes, id) || id == "intro";
    switch (group) {
    case LoadGroup::requiredForGameplay:
        return !tune && !contains(menuOnly, id);
    case LoadGroup::loadForMenus:
        return contains(footsteps, id) || (contains(menuOnly, id) && id != "fanfare");
    case LoadGroup::soundsLoadOnDemand:
        return tune || id == "fanfare";
    }
    // Reached only by a value that is not one of the enumerators.
    return false;
}

} // namespace

std::span<const std::string_view> soundIds() {
    return allSoundIds;
}

bool isSoundId(std::string_view id) {
    return contains(allSoundIds, id);
}

std::string_view loadGroupName(LoadGroup group) {
    switch (group) {
    case LoadGroup::requiredForGameplay:
        return "requiredForGameplay";
    case LoadGroup::loadForMenus:
        return "loadForMenus";
    case LoadGroup::soundsLoadOnDemand:
        return "soundsLoadOnDemand";
    }
    return "";
}

std::optional<LoadGroup> loadGroupNamed(std::string_view name) {
    // Compares against loadGroupName so the spellings live in one place. A new group must be added
    // to this list as well, or its name will not be found.
    for (LoadGroup group : {LoadGroup::requiredForGameplay, LoadGroup::loadForMenus, LoadGroup::soundsLoadOnDemand}) {
        if (loadGroupName(group) == name) {
            return group;
        }
    }
    return std::nullopt;
}

// The views point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> soundsInGroup(LoadGroup group) {
    std::vector<std::string_view> ids;
    for (std::string_view id : allSoundIds) {
        if (inGroup(group, id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Does not check the id; "door" gives "sound/door.opus". SampleCache uses the result as its key,
// so loading and lookup must both go through here.
std::string soundAddress(std::string_view id) {
    return "sound/" + std::string(id) + ".opus";
}

} // namespace tw::audio
