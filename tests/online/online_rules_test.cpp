// The pure rules of the online services: relative-time wording, release majors, the tracking decision, and
// the layering of the online configuration.
#include "app/online/online_config.h"
#include "app/online/relative_time.h"
#include "app/online/release_check.h"
#include "app/online/tracking_decision.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace tw {
namespace {

// Checks rules that need no server: the wording of time differences, timestamp parsing, the
// comparison of release majors, the tracking decision and the layers of the configuration. Several
// tests walk a table and print the input that failed. The last one writes a real settings file
// into a temporary folder and hands loadOnlineConfig a lookup over a map in place of the process
// environment.
TEST(RelativeTime, WordsAndNumbersByUnit) {
    const double minute = 60, hour = 3600, day = 86400, week = 7 * day;
    struct Case {
        double seconds;
        const char* text;
    };
    // Negative seconds lie in the past. The count is cut to whole units, not rounded up: 2.5
    // minutes reads as 2, 100 days as 3 months, and 3000 days, about 8.2 years, as 8. From a day
    // upwards a single past unit has words of its own, such as "yesterday" or "last week", while a
    // single minute stays "1 minute ago".
    for (const auto& [seconds, text] : std::vector<Case>{
             {0, "now"},
             {-0.4, "now"},
             {-1, "1 second ago"},
             {-59, "59 seconds ago"},
             {30, "in 30 seconds"},
             {-minute, "1 minute ago"},
             {-2.5 * minute, "2 minutes ago"},
             {-3 * hour, "3 hours ago"},
             {-day, "yesterday"},
             {day, "tomorrow"},
             {-3 * day, "3 days ago"},
             {-week, "last week"},
             {2 * week, "in 2 weeks"},
             {-40 * day, "last month"},
             {-100 * day, "3 months ago"},
             {-400 * day, "last year"},
             {-3000 * day, "8 years ago"},
             {-1500.0 * 365 * day, "1,500 years ago"},
         }) {
        EXPECT_EQ(relativeTimeText(seconds), text) << seconds;
    }
}

TEST(RelativeTime, TimestampsInEveryZoneForm) {
    EXPECT_DOUBLE_EQ(parseTimestampSeconds("1970-01-02T00:00:00Z"), 86400);
    // A space may stand in for the T. 01:30:00.5 at +01:30 is half a second past midnight UTC, one
    // day after the epoch: 86400.5.
    EXPECT_DOUBLE_EQ(parseTimestampSeconds("1970-01-02 01:30:00.5+01:30"), 86400.5);
    EXPECT_DOUBLE_EQ(parseTimestampSeconds("2026-11-03T10:15:00.123456+00:00"), 1793700900.123456);
    EXPECT_THROW(parseTimestampSeconds("yesterday"), std::invalid_argument);
    // The shape is right but there is no month 13, so the fields are checked for range too.
    EXPECT_THROW(parseTimestampSeconds("2026-13-03T10:15:00Z"), std::invalid_argument);
}

TEST(ReleaseCheck, OnlyAGreaterMajorWarns) {
    EXPECT_EQ(majorVersionOf("v28.0.1"), 28);
    EXPECT_EQ(majorVersionOf("27"), 27);
    // A leading v is skipped only when a number follows it.
    EXPECT_EQ(majorVersionOf("version-2"), std::nullopt);
    EXPECT_EQ(majorVersionOf(""), std::nullopt);
    EXPECT_EQ(newerReleaseWarning(runningVersion, "v28.0.1"),
              "current game version at 27 (from \"27.0.0\") but latest is 28 (from \"v28.0.1\")");
    // A later release of the same major stays silent, and so does a tag without a major to
    // compare.
    EXPECT_EQ(newerReleaseWarning(runningVersion, "27.3.0"), std::nullopt);
    EXPECT_EQ(newerReleaseWarning(runningVersion, "nightly"), std::nullopt);
}

TEST(TrackingDecision, ParameterFirstThenLocalHosts) {
    EXPECT_FALSE(trackingEnabled("0", "games.example.org"));
    EXPECT_TRUE(trackingEnabled("1", "localhost"));
    // A parameter that is present decides over the host: "yes" is not "1", so tracking stays off
    // even on a public host.
    EXPECT_FALSE(trackingEnabled("yes", "games.example.org"));
    // Without a parameter, local names and private addresses turn tracking off. IPv6 hosts may
    // come in brackets and in capitals.
    for (const char* local : {"localhost", "box.local", "::1", "[::1]", "[FE80::1]", "fd00::5", "127.0.0.1",
                              "192.168.1.4", "10.0.0.1", "172.16.0.1", "172.31.9.9"}) {
        EXPECT_FALSE(trackingEnabled(std::nullopt, local)) << local;
    }
    // 172.15 and 172.32 lie just outside the private block 172.16 to 172.31, and
    // "localhost.example" only starts like a local name.
    for (const char* public_ : {"games.example.org", "172.32.0.1", "172.15.0.1", "8.8.8.8", "localhost.example"}) {
        EXPECT_TRUE(trackingEnabled(std::nullopt, public_)) << public_;
    }
}

TEST(OnlineConfig, FileOverridesDefaultsAndEnvironmentOverridesFile) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto directory = std::filesystem::temp_directory_path() / ("tw-online-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory / "tibbitwendle");
    // The stream is a temporary, so the file is closed at the end of this statement, before it is
    // loaded.
    std::ofstream(directory / "tibbitwendle" / "online.json")
        << R"({"databaseUrl": "http://file.example/rest/v1", "databaseKey": "file-key"})";
    std::map<std::string, std::string> environment{{"XDG_CONFIG_HOME", directory.string()},
                                                   {"TIBBITWENDLE_DB_KEY", "environment-key"}};
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    OnlineConfig config = loadOnlineConfig(lookup);
    // Each layer shows once: the URL is only in the file, the key is in both and the environment
    // wins, and the release address is in neither, so the default stays.
    EXPECT_EQ(config.databaseUrl, "http://file.example/rest/v1");
    EXPECT_EQ(config.databaseKey, "environment-key");
    EXPECT_EQ(config.releaseApiUrl, "https://api.github.com");

    // Opening the file again replaces its content. A value of the wrong type must throw, not fall
    // back to the default.
    std::ofstream(directory / "tibbitwendle" / "online.json") << R"({"databaseUrl": 7})";
    EXPECT_THROW(loadOnlineConfig(lookup), std::runtime_error);
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace tw
