// The HTTP client against hostile servers on loopback: garbage, huge and slow answers end in a clear error,
// in bounded time and memory.
#include "app/online/community_database.h"
#include "app/online/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace tw {
namespace {

// Runs the community database client against a real HTTP server on a loopback port whose handlers
// each misbehave in one way: cut-off JSON, an oversized body, a late answer, a refusal with status
// 400. The fixture starts the server on its own thread before a test and joins it afterwards.
// database() builds a client with limits tighter than the handlers need, and failureOf turns what
// the client throws into text that the test searches. The last test needs no server and checks a
// client with an empty configuration.
class HostileServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Post("/rest/v1/rpc/garbage", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"rows\": [1, 2", "application/json");
        });
        server_.Post("/rest/v1/rpc/huge", [](const httplib::Request&, httplib::Response& response) {
            // Leading spaces are legal JSON, so this 3 MiB body would parse; only the 1 MiB body
            // limit can make the call fail.
            response.set_content(std::string(3u << 20, ' ') + "[]", "application/json");
        });
        server_.Post("/rest/v1/rpc/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("[]", "application/json");
        });
        server_.Post("/rest/v1/rpc/refused", [](const httplib::Request&, httplib::Response& response) {
            response.status = 400;
            response.set_content(R"({"message": "bad", "details": null, "hint": null, "code": "22P02"})",
                                 "application/json");
        });
        // Binding comes before the thread starts, so port_ is already known when listening begins.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the listening loop, so that no test calls the server and no TearDown stops it
        // before it runs.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override {
        // listen_after_bind returns only after stop(), so joining first would hang.
        server_.stop();
        thread_.join();
    }

    CommunityDatabase database() const {
        OnlineConfig config;
        config.databaseUrl = "http://127.0.0.1:" + std::to_string(port_) + "/rest/v1";
        config.databaseKey = "anonymous";
        HttpLimits limits;
        limits.totalTimeout = std::chrono::milliseconds(700);
        limits.maxBodyBytes = 1u << 20;
        return CommunityDatabase(config, limits);
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Gives a refusal by the server the prefix "remote: " and its code; another exception gives its
// message and, when one is nested, the message of its cause. "no failure" means that the call
// returned.
std::string failureOf(const CommunityDatabase& database, const std::string& function) {
    try {
        database.call(function, Json::object());
    } catch (const RemoteCallError& error) {
        return std::string("remote: ") + error.what() + " " + error.body["code"].get<std::string>();
    } catch (const std::exception& error) {
        std::string text = error.what();
        try {
            // Does nothing when no cause is nested, which leaves the outer message alone.
            std::rethrow_if_nested(error);
        } catch (const std::exception& cause) {
            text += " / " + std::string(cause.what());
        }
        return text;
    }
    return "no failure";
}

TEST_F(HostileServer, BadAnswersAreClearErrors) {
    auto client = database();
    EXPECT_NE(failureOf(client, "garbage").find("a body that is not JSON"), std::string::npos);
    EXPECT_NE(failureOf(client, "huge").find("larger than 1048576 bytes"), std::string::npos);
    EXPECT_EQ(failureOf(client, "refused"), "remote: bad 22P02");

    auto start = std::chrono::steady_clock::now();
    EXPECT_NE(failureOf(client, "slow").find("could not be called"), std::string::npos);
    // The answer itself would come after 1.5 seconds, so it is the failure above that shows the
    // 700 ms limit at work; this bound catches repeated or stuck attempts.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(CommunityDatabaseClient, NothingConfiguredFailsWithoutNetwork) {
    CommunityDatabase database{OnlineConfig{}};
    EXPECT_THROW(
        {
            try {
                database.call("get_all_users_latest_campaigns", {{"p_published_only", true}});
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(),
                             "no community database is configured (TIBBITWENDLE_DB_URL, TIBBITWENDLE_DB_KEY)");
                // Rethrown so that the enclosing EXPECT_THROW still sees the exception after its
                // message has been compared.
                throw;
            }
        },
        std::runtime_error);
}

} // namespace
} // namespace tw
