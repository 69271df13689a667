// Building the animation table of a sheet.
#include "animations.h"

#include "render/sprites/texture_id_patterns.h"

#include <sstream>
#include <stdexcept>

namespace tw::art {

namespace {

// Accepts a plain number or a fraction, so "1/16" gives 0.0625. stod throws when either part does
// not start with a number.
double parseSpeed(const std::string& text) {
    auto slash = text.find('/');
    if (slash != std::string::npos) {
        return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
    }
    return std::stod(text);
}

// The position is the direction number: entry 0 describes "d0" and entry 4 "d4". Reordering the
// names would attach records to the wrong frames.
const char* facingNames[8] = {"left",  "awayLeft",     "away",    "awayRight",
                              "right", "towardsRight", "towards", "towardsLeft"};

// Anything other than a missing key, null or false counts as set, so the number 0 is set as well.
// That matters for "standing", which may hold a frame number.
bool flag(const Json& record, const char* name) {
    auto found = record.find(name);
    return found != record.end() && !(found->is_boolean() && !found->get<bool>()) && !found->is_null();
}

std::vector<std::string> idleFrames(const std::string& c, const std::string& d, const Json& record) {
    // A numeric "standing" borrows that walking frame: 2 gives a name ending in ".walking.d0.2"
    // for direction d0. Any other value uses a separate standing frame.
    std::string base = record.at("standing").is_number()
                           ? c + ".walking." + d + "." + std::to_string(record.at("standing").get<int>())
                           : c + ".standing." + d;
    bool looking1 = flag(record, "looking1");
    bool looking2 = flag(record, "looking2");
    bool blinking = flag(record, "blinking");
    std::vector<std::string> frames;
    if (c == "tibbit") {
        frames.assign(50, base);
        for (int i = 7; i <= 16 && looking1; ++i) {
            frames[std::size_t(i)] = c + ".looking1." + d;
        }
        for (int i = 17; i <= 26 && looking2; ++i) {
            frames[std::size_t(i)] = c + ".looking2." + d;
        }
        // When both looks exist, a blink replaces the first frame of the second look and so sits
        // between the two.
        if (looking1 && looking2 && blinking) {
            frames[17] = c + ".blinking." + d;
        }
        if (blinking) {
            // Frame 48 keeps the base pose, which makes this a double blink.
            frames[47] = frames[49] = c + ".blinking." + d;
        }
        int extra = (looking1 ? 20 : 0) + (looking2 ? 20 : 0);
        // The extra frames go in front last, because the positions above count from the start of
        // the 50-frame list. With both looks the result has 90 frames.
        frames.insert(frames.begin(), std::size_t(extra), base);
    } else {
        frames.assign(100, base);
        for (int i = 40; i <= 54 && looking1; ++i) {
            frames[std::size_t(i)] = c + ".looking1." + d;
        }
        for (int i = 55; i <= 69 && looking2; ++i) {
            frames[std::size_t(i)] = c + ".looking2." + d;
        }
        if (looking1 && looking2 && blinking) {
            frames[55] = c + ".blinking." + d;
        }
        // Unlike the short blinks above, this one holds for the last 20 of the 100 frames.
        for (int i = 80; i <= 99 && blinking; ++i) {
            frames[std::size_t(i)] = c + ".blinking." + d;
        }
    }
    return frames;
}

} // namespace

// Each line holds an id, a speed and one or more frame patterns. Blank and comment-only lines are
// skipped but still counted, so error messages give the true line number.
AnimationMap parseAnimationList(std::string_view text) {
    AnimationMap animations;
    std::istringstream stream{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(stream, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        std::istringstream words(line);
        std::string id;
        std::string speed;
        if (!(words >> id)) {
            continue;
        }
        try {
            if (!(words >> speed)) {
                throw std::runtime_error("missing speed");
            }
            sprites::Animation animation{{}, parseSpeed(speed)};
            for (std::string pattern; words >> pattern;) {
                // One pattern may expand to several frames, which are added in order after those
                // of the patterns before it.
                for (auto& frame : sprites::expandIdPattern(pattern)) {
                    animation.frames.push_back(std::move(frame));
                }
            }
            // Written as a negated test so that a speed that is not a number, such as 0/0, is
            // refused too.
            if (animation.frames.empty() || !(animation.animationSpeed > 0)) {
                throw std::runtime_error("an animation needs a positive speed and at least one frame");
            }
            // emplace leaves an existing entry alone and reports false, so a repeated id becomes
            // an error instead of replacing the first.
            if (!animations.emplace(id, std::move(animation)).second) {
                throw std::runtime_error("animation " + id + " is listed twice");
            }
        } catch (const std::exception& error) {
            throw std::runtime_error("animations line " + std::to_string(number) + ": " + error.what());
        }
    }
    return animations;
}

AnimationMap playableAnimations(const Json& playable) {
    AnimationMap animations;
    for (const std::string c : {"tibbit", "wendle"}) {
        const Json& facings = playable.at(c);
        for (int n = 0; n < 8; ++n) {
            std::string d = "d" + std::to_string(n);
            std::string walking = c + ".walking." + d + ".";
            // The middle frame appears twice so that the cycle swings 1, 2, 3, 2 and repeats
            // without a jump.
            animations[c + ".walking." + d] = {{walking + "1", walking + "2", walking + "3", walking + "2"}, 0.5};
            const Json& record = facings.at(facingNames[n]);
            // Testing "standing" here also protects idleFrames, whose lookup throws when the key
            // is missing.
            if (flag(record, "blinking") && flag(record, "standing")) {
                animations[c + ".idle." + d] = {idleFrames(c, d, record), 0.5};
            }
        }
        sprites::Animation fade{{}, 0.5};
        for (int n : {1, 2, 4, 3, 4, 6, 5, 6, 5}) {
            fade.frames.push_back("bubbles." + c + "." + std::to_string(n));
        }
        animations[c + ".fadeOut"] = fade;
        sprites::Animation shine{{}, 0.5};
        for (int n = 1; n <= 6; ++n) {
            shine.frames.push_back("shine." + c + "." + std::to_string(n));
        }
        animations["shine." + c] = shine;
        sprites::Animation particle{{}, 0.5};
        for (int n = 1; n <= 4; ++n) {
            particle.frames.push_back("particle." + c + "." + std::to_string(n));
        }
        animations["particle." + c + ".fade"] = particle;
    }
    auto shine = [](const std::string& c, int n) { return "shine." + c + "." + std::to_string(n); };
    // Both symbio shines last 12 frames at the same speed. This one shows frames 1 to 3, six
    // blanks, then 4 to 6, and the wendle one fills exactly those six blanks, so a change in
    // length to either needs the same in the other.
    animations["shine.tibbitInSymbio"] = {{shine("tibbit", 1), shine("tibbit", 2), shine("tibbit", 3), "blank", "blank",
                                           "blank", "blank", "blank", "blank", shine("tibbit", 4), shine("tibbit", 5),
                                           shine("tibbit", 6)},
                                          0.5};
    sprites::Animation symbio{{"blank", "blank", "blank"}, 0.5};
    for (int n = 1; n <= 6; ++n) {
        symbio.frames.push_back(shine("wendle", n));
    }
    symbio.frames.insert(symbio.frames.end(), {"blank", "blank", "blank"});
    animations["shine.wendleInSymbio"] = symbio;
    // Uses walking frame 2, the middle of the walk cycle, as a still pose.
    auto still = [](int n) { return "wendle.walking.d" + std::to_string(n) + ".2"; };
    animations["wendle.screenDirections"] = {{still(1), still(3), still(5), still(7)}, 1.0 / 16};
    animations["wendle.worldDirections"] = {{still(0), still(2), still(4), still(6)}, 1.0 / 16};
    // This steps through all eight directions at twice the speed of the two four-direction lists,
    // so a full turn takes the same time.
    animations["wendle.mixedDirections"] = {
        {still(0), still(1), still(2), still(3), still(4), still(5), still(6), still(7)}, 1.0 / 8};
    return animations;
}

} // namespace tw::art
