// `tibbitwendle soak`: random input scripts played in every room of the built-in campaign as each character, each
// script twice, failing on a crash, a broken invariant of the rooms in play, or two runs that differ.
#include "cli/cli_files.h"
#include "cli/commands.h"
#include "cli/scripted_game.h"
#include "cli/soak_checks.h"
#include "engine/game_api.h"
#include "support/error_chain.h"
#include "world_state/game_state_json.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tw::cli {
namespace {

// Plays random input scripts on several threads, each script twice, and reports exceptions, broken
// room checks and differing runs. Soak pairs each room with each of the two characters and
// shuffles the pairs by the seed. Workers draw numbers from a shared counter, and a number decides
// both the start and the script. soakOne compares two outcomes of playOnce, which checks and
// digests the rooms after each frame. A failure keeps the workers from starting further scripts,
// and the result of run becomes the exit code.
struct SoakOptions {
    double minutes = 1;
    std::uint64_t seed = 1;
    int jobs = 1;
};

/// One room to start in, as one character.
struct SoakStart {
    std::string roomId;
    std::string as;
};

/// A run's script and the frame length it is played with.
struct SoakScript {
    std::string text;
    double ms = 0;
    double frameMs = 16;
};

/// The actions a player presses while playing; menus, the map and the developer toggles are left out because
/// they only pause or redraw.
constexpr InputAction playActions[] = {
    InputAction::jump,
    InputAction::fire,
    InputAction::carry,
    InputAction::swop,
    InputAction::swopTibbit,
    InputAction::swopWendle,
    InputAction::away,
    InputAction::towards,
    InputAction::left,
    InputAction::right,
    InputAction::rotateCameraClockwise,
    InputAction::rotateCameraAnticlockwise,
};

// Decides how randomScript uses an action: movement is held down for a while, the rest is tapped.
bool isMovement(InputAction action) {
    return std::find(movementActions.begin(), movementActions.end(), action) != movementActions.end();
}

/// Walks held for a while, jumps, fires, carries and swaps tapped, at random times over 5 to 20 seconds.
SoakScript randomScript(std::mt19937_64& random) {
    SoakScript script;
    script.ms = std::uniform_int_distribution<int>(5000, 20000)(random);
    constexpr double frameChoices[] = {10, 16, 17, 33, 50};
    script.frameMs = frameChoices[std::uniform_int_distribution<std::size_t>(0, std::size(frameChoices) - 1)(random)];
    struct Press {
        double atMs;
        const char* kind;
        InputAction action;
    };
    // Not in time order while being filled, because a walk's release is added together with its
    // start.
    std::vector<Press> presses;
    // Scripts may not press an action that is already down, so a walk starts only after the last one of that
    // direction ended.
    std::map<InputAction, double> heldUntil;
    for (double at = std::uniform_int_distribution<int>(0, 300)(random); at < script.ms;
         at += std::uniform_int_distribution<int>(50, 1200)(random)) {
        const InputAction action =
            playActions[std::uniform_int_distribution<std::size_t>(0, std::size(playActions) - 1)(random)];
        // A direction still held is dropped, though time moves on. With left held from 400 to
        // 1400, another left at 900 or 1400 is ignored and one at 1401 is taken; the strict
        // comparison keeps a release and a new press of one direction out of the same step.
        if (!isMovement(action)) {
            presses.push_back({at, "tap", action});
        } else if (const auto held = heldUntil.find(action); held == heldUntil.end() || at > held->second) {
            // Nothing clips the release to the script's length: a walk begun at 9900 of 10000 ms
            // and held for 2000 has its release at 11900.
            const double until = at + std::uniform_int_distribution<int>(30, 2500)(random);
            presses.push_back({at, "down", action});
            presses.push_back({until, "up", action});
            heldUntil[action] = until;
        }
    }
    // The sort looks only at the time, so stability is what fixes the order of presses that are
    // due together.
    std::stable_sort(presses.begin(), presses.end(), [](const Press& a, const Press& b) { return a.atMs < b.atMs; });
    // Presses due at the same time go into one step.
    Json steps = Json::array();
    for (const Press& press : presses) {
        // Comparing with the last step is enough because the presses are sorted, and exact
        // equality works because the times are whole numbers. A jump tapped and a walk released at
        // 500 become one step with a tap list and an up list.
        if (steps.empty() || steps.back()["atMs"] != press.atMs) {
            steps.push_back(Json{{"atMs", press.atMs}});
        }
        Json& step = steps.back();
        if (!step.contains(press.kind)) {
            step[press.kind] = Json::array();
        }
        step[press.kind].push_back(inputActionName(press.action));
    }
    script.text = steps.dump();
    return script;
}

/// What one run leaves: a digest of every frame's rooms and the final game state.
struct RunOutcome {
    std::uint64_t framesDigest = 0;
    std::string finalState;
};

// The game, bounds and digest are built anew on each call, so the second run inherits none of them
// from the first. Only the campaign is shared, as const, including between workers.
RunOutcome playOnce(const std::shared_ptr<const Campaign>& campaign, const SoakStart& start, const SoakScript& script) {
    ScriptedGameOptions options;
    options.roomId = start.roomId;
    options.as = start.as;
    options.ms = script.ms;
    options.frameMs = script.frameMs;
    IgnoredGameEvents events;
    ScriptedGame game(campaign, parseInputScript(script.text), options, events);
    RoomBounds bounds;
    FrameDigest digest;
    game.run(options, [&](int frame, const FrameResult&, double elapsed, double) {
        try {
            checkRoomsInPlay(game.game().gameState(), bounds);
        } catch (const std::exception&) {
            // Adds the frame and the elapsed time, which checkRoomsInPlay does not know.
            throwWithCause("after frame " + std::to_string(frame) + " (" + std::to_string(elapsed) + " ms)");
        }
        digest.add(game.game().gameState());
    });
    return {digest.value(), gameStateToJson(game.game().gameState()).dump()};
}

/// Plays the script twice; throws with what went wrong.
void soakOne(const std::shared_ptr<const Campaign>& campaign, const SoakStart& start, const SoakScript& script) {
    const RunOutcome first = playOnce(campaign, start, script);
    const RunOutcome second = playOnce(campaign, start, script);
    // The digest catches a difference that has evened out by the end of the run, and the final
    // state covers what the digest does not read.
    if (first.framesDigest != second.framesDigest || first.finalState != second.finalState) {
        throw std::runtime_error("two runs of the same script differ");
    }
}

class Soak {
public:
    Soak(const SoakOptions& options, std::shared_ptr<const Campaign> campaign)
        : options_(options), campaign_(std::move(campaign)) {
        for (const RoomDefinition& room : campaign_->rooms) {
            for (const char* as : {"tibbit", "wendle"}) {
                starts_.push_back({room.id, as});
            }
        }
        // The order depends on the seed and not on the number of jobs. Shuffling also lets a run
        // too short to reach every start sample the whole campaign.
        std::mt19937_64 shuffle(options.seed);
        std::shuffle(starts_.begin(), starts_.end(), shuffle);
    }

    /// Runs until the time is up or a run fails; true when none failed.
    bool run() {
        const auto began = std::chrono::steady_clock::now();
        // Set before any worker starts, since they read it without the lock. Fractions of a minute
        // work: 0.5 gives 30 seconds.
        deadline_ = began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double, std::ratio<60>>(options_.minutes));
        std::vector<std::thread> workers;
        for (int job = 0; job < options_.jobs; ++job) {
            workers.emplace_back([this] { work(); });
        }
        // Once the workers are joined, the totals and failures below can be read without the
        // mutex.
        for (auto& worker : workers) {
            worker.join();
        }
        const double wallMinutes =
            std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - began).count();
        std::cout << std::fixed << std::setprecision(1) << "soak: " << scripts_ << " scripts played twice ("
                  << startsCovered() << " of " << starts_.size() << " room starts), " << gameMs_ / 60000
                  << " minutes of game time in each of the two runs, in " << wallMinutes << " minutes with "
                  << options_.jobs << " jobs, seed " << options_.seed << ": "
                  << (failures_.empty() ? "no failures" : std::to_string(failures_.size()) + " failed") << "\n";
        for (const std::string& failure : failures_) {
            std::cerr << failure << "\n";
        }
        return failures_.empty();
    }

private:
    void work() {
        // Tested only between scripts, so a script under way is finished and the soak may run past
        // the deadline. Other workers may still fail after the first failure, so there can be up
        // to one failure per job.
        while (std::chrono::steady_clock::now() < deadline_ && !failed_) {
            // The atomic increment gives each worker its own number. Numbers beyond the list wrap
            // around: with 200 starts, number 205 plays start 5 again with a new script.
            const std::uint64_t index = next_++;
            const SoakStart& start = starts_[index % starts_.size()];
            // Each script has its own generator, so its content does not depend on which thread
            // plays it. The multiplier, which wraps at 64 bits, spreads the seeds apart; with a
            // plain sum, seed 1 with number 5 and seed 2 with number 4 would give the same script.
            std::mt19937_64 random(options_.seed * 0x9E3779B97F4A7C15ull + index);
            const SoakScript script = randomScript(random);
            try {
                soakOne(campaign_, start, script);
            } catch (const std::exception& error) {
                const std::lock_guard lock(mutex_);
                failed_ = true;
                // Holds the start, the frame length and the whole script, which is what playing
                // the failed run again takes.
                failures_.push_back("soak: room " + start.roomId + " as " + start.as + ", " +
                                    std::to_string(script.ms) + " ms in frames of " + std::to_string(script.frameMs) +
                                    " ms: " + formatErrorChain(error) + "\n  script: " + script.text);
                return;
            }
            const std::lock_guard lock(mutex_);
            ++scripts_;
            gameMs_ += script.ms;
            // Workers finish out of order, so the maximum is kept. The 1 turns a number counted
            // from 0 into a count.
            highestIndex_ = std::max(highestIndex_, index + 1);
        }
    }

    // Caps the count once the list has wrapped: 130 of 200 starts stays 130, while 450 gives 200.
    std::size_t startsCovered() const { return std::min<std::size_t>(highestIndex_, starts_.size()); }

    SoakOptions options_;
    std::shared_ptr<const Campaign> campaign_;
    std::vector<SoakStart> starts_;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<bool> failed_{false};
    // Guards the failures and the three totals below while workers run. The counter and the failed
    // flag are atomic because they are used outside the lock.
    std::mutex mutex_;
    std::vector<std::string> failures_;
    std::uint64_t scripts_ = 0;
    std::uint64_t highestIndex_ = 0;
    double gameMs_ = 0;
};

} // namespace

void addSoakCommand(CLI::App& app, int& exitCode) {
    // Static because the parser writes to it and the callback reads it after this function has
    // returned. exitCode is captured by reference, so it must live until then too.
    static SoakOptions options;
    auto* soak = app.add_subcommand(
        "soak", "Play random input scripts in every room of the built-in campaign as each character, each twice");
    soak->add_option("--minutes", options.minutes, "how long to play, in minutes")->required();
    soak->add_option("--seed", options.seed, "seed of the random scripts and of the room order");
    soak->add_option("--jobs", options.jobs, "games played at once");
    soak->callback([&exitCode] {
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(options.minutes > 0 && options.minutes <= 24 * 60)) {
            throw UsageError("--minutes must be more than 0 and at most a day (1440)");
        }
        if (options.jobs < 1 || options.jobs > 64) {
            throw UsageError("--jobs must be from 1 to 64");
        }
        Soak soak(options, loadCampaign(""));
        exitCode = soak.run() ? 0 : 1;
    });
}

} // namespace tw::cli
