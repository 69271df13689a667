// Requests and answers of the community database's remote functions.
#include "app/online/community_database.h"

#include "campaign/normalise_campaign.h"
#include "campaign/packed_campaign.h"
#include "support/error_chain.h"

namespace tw {

namespace {

// Calls the community database's remote functions and checks the shape of what comes back. Each
// wrapper builds named arguments and passes them to CommunityDatabase::call, which adds the key,
// sends the request and turns failures into exceptions; the wrapper then rejects an answer of the
// wrong kind. A row from getLatestCampaignRow is meant to go on to loadedCampaignFromRow, which
// unpacks and normalises it.
std::string errorText(const Json& body) {
    if (body.is_object() && body.contains("message") && body["message"].is_string()) {
        return body["message"].get<std::string>();
    }
    return "the database answered with an error";
}

} // namespace

CommunityDatabase::CommunityDatabase(OnlineConfig config, HttpLimits limits)
    : config_(std::move(config)), limits_(limits) {}

Json CommunityDatabase::call(const std::string& function, const Json& arguments, DatabaseKey key) const {
    const std::string& apiKey = key == DatabaseKey::service ? config_.databaseServiceKey : config_.databaseKey;
    // Checked before anything is sent. Only the key being asked for has to be set, so anonymous
    // calls work without a service key.
    if (config_.databaseUrl.empty() || apiKey.empty()) {
        throw std::runtime_error(
            key == DatabaseKey::service
                ? "no community database service key is configured (TIBBITWENDLE_DB_SERVICE_KEY)"
                : "no community database is configured (TIBBITWENDLE_DB_URL, TIBBITWENDLE_DB_KEY)");
    }
    HttpRequest request;
    request.method = "POST";
    request.url = config_.databaseUrl + "/rpc/" + function;
    request.headers = {{"apikey", apiKey}, {"Authorization", "Bearer " + apiKey}, {"Content-Type", "application/json"}};
    request.body = arguments.dump();
    HttpResponse response;
    try {
        response = performHttpRequest(request, limits_);
    } catch (const std::exception&) {
        throwWithCause("remote function " + function + " could not be called");
    }
    Json answer;
    // Parsed before the status is looked at, because an error answer carries its message in JSON
    // too. A 502 with an HTML page therefore fails here, with the status in the message.
    try {
        answer = parseJsonText(response.body);
    } catch (const std::exception&) {
        throwWithCause("remote function " + function + " answered with status " + std::to_string(response.status) +
                       " and a body that is not JSON");
    }
    if (response.status < 200 || response.status >= 300) {
        // The whole body travels with the exception, so a caller can read more than the message
        // text.
        throw RemoteCallError(errorText(answer), answer);
    }
    return answer;
}

Json getLatestCampaignRow(const CommunityDatabase& database, const CampaignLocator& locator) {
    Json arguments = {{"p_campaign_name", locator.campaignName}, {"p_user_id", locator.userId}};
    if (locator.version != -1) {
        arguments["p_version"] = locator.version;
    }
    Json answer = database.call("get_latest_campaign", arguments);
    // A set-returning function answers with its rows; a single object is accepted too.
    Json row = answer.is_array() ? (answer.empty() ? Json() : answer[0]) : answer;
    // An empty list has become a null value above, so no rows and a null answer both end in this
    // error.
    if (!row.is_object()) {
        throw std::runtime_error("no campaign " + locator.toJson().dump());
    }
    return row;
}

Json getAllUsersLatestCampaignsAnswer(const CommunityDatabase& database, bool publishedOnly) {
    Json answer = database.call("get_all_users_latest_campaigns", {{"p_published_only", publishedOnly}});
    if (!answer.is_array()) {
        throw std::runtime_error("the author collection is not a list");
    }
    return answer;
}

Json loadedCampaignFromRow(const Json& row) {
    // Tests for presence before type, so a missing column and one that is not text give the same
    // error, naming the column.
    auto text = [&](const char* name) {
        if (!row.contains(name) || !row[name].is_string()) {
            throw std::runtime_error(std::string("the campaign row has no text ") + name);
        }
        return row[name].get<std::string>();
    };
    if (!row.contains("version") || !row["version"].is_number_integer()) {
        throw std::runtime_error("the campaign row has no integer version");
    }
    Json campaign = unpackCampaignData(text("data"));
    // Changes the campaign in place, so it has to come before the rooms are copied out.
    normaliseCampaign(campaign);
    Json loaded = Json::object();
    loaded["rooms"] = campaign["rooms"];
    // The locator is built from the row and not from the request: asking for version -1 can give
    // back a locator with version 7.
    loaded["locator"] = {{"userId", text("created_by")}, {"campaignName", text("name")}, {"version", row["version"]}};
    // A row without a published column counts as published.
    loaded["meta"] = {{"published", row.value("published", true)}};
    return loaded;
}

int publishCampaign(const CommunityDatabase& database, const std::string& userId, const std::string& name,
                    const std::string& packedData, bool published) {
    // Uses the service key instead of the default anonymous one; when it is not configured, call()
    // throws before any request is made.
    Json answer =
        database.call("publish_campaign",
                      {{"p_user_id", userId}, {"p_name", name}, {"p_data", packedData}, {"p_published", published}},
                      DatabaseKey::service);
    if (!answer.is_number_integer()) {
        throw std::runtime_error("publish_campaign answered without a version");
    }
    return answer.get<int>();
}

} // namespace tw
