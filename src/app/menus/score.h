// The end-of-game score and rank.
#pragma once

#include <string>

namespace tw::menus {

struct Score {
    long long score = 0;
    long long maximum = 0;
    std::string rank;
};

/// From explored rooms, liberated planets, free characters and the campaign's room count.
Score scoreFor(long long exploredRooms, long long liberatedPlanets, long long freeCharacters, long long campaignRooms);

/// Thousands separated by commas ("114,160").
std::string withThousandsSeparators(long long value);

} // namespace tw::menus
