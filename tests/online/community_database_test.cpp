// The community commands against a real PostgreSQL and our gateway, started for this suite by
// scripts/community-db and stopped after it.
#include "app/online/campaign_loader.h"
#include "app/online/http_client.h"
#include "campaign/campaign_text.h"
#include "campaign/packed_campaign.h"
#include "harness/run_binary.h"
#include "support/error_chain.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace tw {
namespace {

// Starts a database and its gateway once for the suite, then talks to them through the program's
// commands, through raw HTTP calls and through the loader inside this process. The start script
// prints the address and two keys, which go into environment variables that the commands inherit.
// The tests share the one database, so they publish under different user names to keep their
// version numbers apart. The last test stops the server halfway through, so no test that needs the
// server can follow it.
struct CommunityServer {
    std::string baseUrl;
    std::string anonymousKey;
    std::string serviceKey;
};

// Returns what the command writes to its standard output. The exit status is dropped when the pipe
// closes, so a command that fails shows only by its missing output. Closing the pipe also waits
// for the command to end.
std::string runScript(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buffer{};
    // A pipe that could not be opened gives an empty result. Lines longer than the buffer arrive
    // in pieces and are joined again here.
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) {
        out += buffer.data();
    }
    return out;
}

class CommunityDatabaseTest : public ::testing::Test {
protected:
    // The variables must be set before the first command runs, since a child process takes its
    // environment from this one. Pointing XDG_CONFIG_HOME at a folder that does not exist keeps
    // the settings of whoever runs the tests out of the results.
    static void SetUpTestSuite() {
        script_ = testing::sourcePath("scripts/community-db");
        std::istringstream lines(runScript(script_ + " start"));
        // The script prints the address, the anonymous key and the service key in this order, one
        // to a line. If it printed nothing, the strings stay empty and SetUp reports it.
        std::getline(lines, server_.baseUrl);
        std::getline(lines, server_.anonymousKey);
        std::getline(lines, server_.serviceKey);
        ::setenv("TIBBITWENDLE_DB_URL", server_.baseUrl.c_str(), 1);
        ::setenv("TIBBITWENDLE_DB_KEY", server_.anonymousKey.c_str(), 1);
        ::setenv("TIBBITWENDLE_DB_SERVICE_KEY", server_.serviceKey.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    }
    // After the last test the server is already stopped, so this is then a second stop, whose
    // result is ignored.
    static void TearDownTestSuite() { runScript(script_ + " stop"); }

    // A fatal failure here skips the body of the test, so a server that did not start gives one
    // clear message per test.
    void SetUp() override {
        ASSERT_EQ(server_.baseUrl.rfind("http://127.0.0.1:", 0), 0u) << "the database did not start";
    }

    // Calls a database function directly, so a test can send a body or a key that the commands
    // would not produce.
    static HttpResponse post(const std::string& function, const std::string& body, const std::string& key) {
        HttpRequest request;
        request.method = "POST";
        request.url = server_.baseUrl + "/rpc/" + function;
        request.headers = {{"apikey", key}, {"Authorization", "Bearer " + key}, {"Content-Type", "application/json"}};
        request.body = body;
        return performHttpRequest(request);
    }

    // Returns the printed version number with its line end, for example "1\n". A failed run is
    // noted here, but the calling test goes on.
    static std::string publish(const std::string& user, const std::string& name, bool published = true) {
        std::vector<std::string> args{"community", "publish", fixture(), "--user", user, "--name", name};
        if (!published) {
            args.push_back("--unpublished");
        }
        auto run = testing::runBinary(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    static std::string fixture() { return testing::sourcePath("tests/engine/fixtures/two_rooms.json"); }

    static inline std::string script_;
    static inline CommunityServer server_;
};

// A user who is not in the list gives an empty array, so a caller's size check fails with 0
// instead of an error.
Json campaignsOf(const Json& authors, const std::string& userId) {
    for (const auto& author : authors) {
        if (author["user"]["id"] == userId) {
            return author["campaigns"];
        }
    }
    return Json::array();
}

TEST_F(CommunityDatabaseTest, PublishedVersionsListAndLoad) {
    // Versions count from 1 separately for each user and name: the second "Cells" is 2, while
    // "Secret" starts at 1 again.
    EXPECT_EQ(publish("ada", "Cells"), "1\n");
    EXPECT_EQ(publish("ada", "Cells"), "2\n");
    EXPECT_EQ(publish("ada", "Secret", false), "1\n");

    auto listed = testing::runBinary({"community", "list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    Json published = campaignsOf(parseJsonText(listed.out), "ada");
    // A campaign is listed once however many versions it has, and the unpublished one is left out.
    // With --all both names appear, hence the 2 below.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0]["name"], "Cells");
    EXPECT_TRUE(published[0]["created_at"].is_string());
    EXPECT_EQ(campaignsOf(parseJsonText(testing::runBinary({"community", "list", "--all"}).out), "ada").size(), 2u);

    auto latest = testing::runBinary({"community", "get", "--user", "ada", "--name", "Cells"});
    ASSERT_EQ(latest.exitCode, 0) << latest.err;
    Json loaded = parseJsonText(latest.out);
    // Without --version the newest one is answered, here the second.
    EXPECT_EQ(loaded["locator"], (Json{{"userId", "ada"}, {"campaignName", "Cells"}, {"version", 2}}));
    EXPECT_EQ(loaded["meta"]["published"], true);
    EXPECT_TRUE(loaded["rooms"].contains("start"));
    auto first = testing::runBinary({"community", "get", "--user", "ada", "--name", "Cells", "--version", "1"});
    EXPECT_EQ(parseJsonText(first.out)["locator"]["version"], 1);

    auto missing = testing::runBinary({"community", "get", "--user", "ada", "--name", "Nowhere"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("could not get campaign"), std::string::npos) << missing.err;
}

TEST_F(CommunityDatabaseTest, ArgumentsNeverBecomeSql) {
    // The quote would end a string literal if the text were pasted into a statement. The user id
    // has to come back unchanged, and the list at the end shows that the campaigns table still
    // exists.
    const std::string sneaky = "bob'); drop table campaigns; --";
    EXPECT_EQ(publish(sneaky, "x' or '1'='1"), "1\n");
    auto loaded = testing::runBinary({"community", "get", "--user", sneaky, "--name", "x' or '1'='1"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_EQ(parseJsonText(loaded.out)["locator"]["userId"], sneaky);
    EXPECT_EQ(testing::runBinary({"community", "list"}).exitCode, 0);
}

TEST_F(CommunityDatabaseTest, FailuresAnswerWithTheErrorBody) {
    struct Case {
        const char* function;
        const char* body;
        bool serviceKey;
        long status;
        const char* code;
    };
    // None of these rows uses the service key. The first is refused because publishing is not open
    // to the anonymous key. An unexpected parameter gets the same answer as a function that is not
    // offered, 404 with PGRST202.
    for (const auto& [function, body, serviceKey, status, code] : std::vector<Case>{
             {"publish_campaign", R"({"p_user_id": "u", "p_name": "n", "p_data": "x"})", false, 403, "42501"},
             {"get_latest_campaign", R"({"p_campaign_name": "n", "p_user_id": 5})", false, 400, "22P02"},
             {"get_latest_campaign", R"({"p_campaign_name": "n", "p_user_id": "u", "p_extra": 1})", false, 404,
              "PGRST202"},
             {"pg_sleep", R"({})", false, 404, "PGRST202"},
             {"get_all_users_latest_campaigns", "not json", false, 400, "PGRST102"},
         }) {
        auto response = post(function, body, serviceKey ? server_.serviceKey : server_.anonymousKey);
        EXPECT_EQ(response.status, status) << function << " " << body;
        Json error = parseJsonText(response.body);
        EXPECT_EQ(error["code"], code) << response.body;
        // Only the presence of the members is checked; their values may be null.
        for (const char* member : {"message", "details", "hint"}) {
            EXPECT_TRUE(error.contains(member)) << member;
        }
    }
    // The function and the body are valid here, so the key alone causes the 401. A known key
    // without the right to call a function gets 403 instead, as in the first row above.
    EXPECT_EQ(post("get_all_users_latest_campaigns", R"({"p_published_only": true})", "wrong").status, 401);
}

TEST_F(CommunityDatabaseTest, PublishingNeedsTheServiceKey) {
    ::unsetenv("TIBBITWENDLE_DB_SERVICE_KEY");
    // The variable is missing for this one run and is put back before anything is checked, because
    // later tests publish too.
    auto run = testing::runBinary({"community", "publish", fixture(), "--user", "eve", "--name", "Forged"});
    ::setenv("TIBBITWENDLE_DB_SERVICE_KEY", server_.serviceKey.c_str(), 1);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("TIBBITWENDLE_DB_SERVICE_KEY"), std::string::npos) << run.err;
    // The anonymous key is still set during the run, so it could have turned up in the message.
    EXPECT_EQ(run.err.find(server_.anonymousKey), std::string::npos) << "a key was printed";
}

TEST_F(CommunityDatabaseTest, TheLoaderFetchesOffTheFrameOncePerLocator) {
    EXPECT_EQ(publish("dora", "Loader"), "1\n");
    // Requests, storage and statuses are declared before the loader, so they outlive it; its
    // callback writes to `statuses` by reference.
    BackgroundRequests requests;
    auto storage = app::makeMemoryStorage();
    std::vector<std::pair<std::string, QueryStatus>> statuses;
    CampaignLoader loader({}, CommunityDatabase(loadOnlineConfig()), *storage, requests,
                          [&](const CampaignLocator& locator, QueryStatus status, const std::vector<SerialisedError>&) {
                              statuses.emplace_back(locator.campaignName, status);
                          });
    // Results are handed over on this thread by deliver(), so nothing the loader fetched becomes
    // visible until this loop runs.
    auto settle = [&] {
        while (requests.busy()) {
            requests.deliver();
        }
    };
    const CampaignLocator wanted{"dora", "Loader", -1};
    // Null means "not here yet". The second call finds the request under way and starts no other,
    // which is why the statuses below hold a single pending.
    EXPECT_EQ(loader.campaign(wanted), nullptr);
    EXPECT_EQ(loader.campaign(wanted), nullptr);
    settle();
    auto campaign = loader.campaign(wanted);
    ASSERT_NE(campaign, nullptr);
    EXPECT_NE(campaign->findRoom("start"), nullptr);
    EXPECT_EQ(statuses, (std::vector<std::pair<std::string, QueryStatus>>{{"Loader", QueryStatus::pending},
                                                                          {"Loader", QueryStatus::fulfilled}}));

    const CampaignLocator missing{"dora", "Missing", -1};
    EXPECT_EQ(loader.campaign(missing), nullptr);
    settle();
    try {
        // A failed fetch is remembered: the same call that returned null while waiting now throws
        // the failure.
        loader.campaign(missing);
        FAIL() << "a missing campaign loaded";
    } catch (const std::exception& error) {
        auto chain = errorChainMessages(error);
        ASSERT_GE(chain.size(), 2u);
        // The chain runs from the outside in: first the query with its locator, then the reason.
        EXPECT_EQ(chain[0], "getCampaign queryFn( " + missing.toJson().dump() + " ) failed");
        EXPECT_EQ(chain[1], "could not get campaign");
    }

    // An embedded campaign is there at once, with no call and nothing kept.
    Json embedded = expandCampaignText(testing::runBinary({"campaign", "decode", fixture()}).out);
    // The name itself carries the packed campaign after "data:", so no user id is needed and the
    // call returns it without waiting.
    EXPECT_NE(loader.campaign({"", "data:" + packCampaignData(embedded), -1}), nullptr);
    EXPECT_FALSE(requests.busy());
    // Only the campaign that was fetched is stored. Neither the missing one nor the embedded one
    // leaves a key.
    EXPECT_EQ(storage->keys(), (std::vector<std::string>{"campaign/dora/Loader/-1"}));
}

// Last: it stops the server.
TEST_F(CommunityDatabaseTest, OfflineCopiesServeWhatWasLoadedOnceWhenTheServerIsDown) {
    EXPECT_EQ(publish("cara", "Offline"), "1\n");
    const std::string dataDir = testing::temporaryPath("-data");
    auto get = [&](const std::string& name) {
        return testing::runBinary({"community", "get", "--user", "cara", "--name", name, "--data-dir", dataDir});
    };
    auto list = [&] { return testing::runBinary({"community", "list", "--data-dir", dataDir}); };
    // These two runs have to come before the stop, because they write the copies that are read
    // afterwards.
    auto online = get("Offline");
    auto onlineList = list();
    ASSERT_EQ(online.exitCode, 0) << online.err;
    ASSERT_EQ(onlineList.exitCode, 0) << onlineList.err;
    auto keys = testing::runBinary({"storage", "keys", "--data-dir", dataDir});
    // A request without a version is stored under -1, so the copy is found again by the same
    // request and not by the number it resolved to.
    EXPECT_NE(keys.out.find("campaign/cara/Offline/-1\n"), std::string::npos) << keys.out;
    EXPECT_NE(keys.out.find("campaignDirectory/true\n"), std::string::npos) << keys.out;

    // The game plays it too, fetched off the frame, and keeps playing it from the copy once the server is gone.
    testing::runBinariesWithoutLeakDetection();
    const std::string dump = testing::temporaryPath(".json");
    // The game gets a folder of its own, so it has to make its own copy and cannot fall back on
    // the one that the get command stored.
    const std::string playDir = testing::temporaryPath("-play");
    auto play = [&] {
        // Removing the old dump makes its existence afterwards proof that this very run reached
        // the game. The 240 frames of 16 ms give the fetch and the start 3.84 seconds of game
        // time.
        std::filesystem::remove(dump);
        return testing::runBinary({"--param", "campaignName=Offline", "--param", "campaignAuthorUserId=cara",
                                   "--frames", "240", "--frame-ms", "16", "--mute", "--data-dir", playDir,
                                   "--dump-game", dump});
    };
    auto played = play();
    EXPECT_EQ(played.exitCode, 0) << played.err;
    ASSERT_TRUE(std::filesystem::exists(dump)) << played.err;

    runScript(script_ + " stop");
    auto offline = get("Offline");
    EXPECT_EQ(offline.exitCode, 0) << offline.err;
    // The output is the same to the byte, so a caller cannot tell the copy from the server's
    // answer.
    EXPECT_EQ(offline.out, online.out);
    EXPECT_EQ(list().out, onlineList.out);
    auto replayed = play();
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_TRUE(std::filesystem::exists(dump)) << "the offline copy did not start the game: " << replayed.err;

    // With neither a server nor a copy the command fails with the same message as for a campaign
    // that does not exist.
    auto never = get("NeverLoaded");
    EXPECT_EQ(never.exitCode, 1);
    EXPECT_NE(never.err.find("could not get campaign"), std::string::npos) << never.err;
}

} // namespace
} // namespace tw
