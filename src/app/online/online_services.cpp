// Requests to the code-hosting site's release interface and to the analytics service.
#include "app/online/online_services.h"

#include "support/error_chain.h"

#include <stdexcept>

namespace tw {

// Makes two kinds of request, a GET for the latest release's tag and a POST for one analytics
// event, and reports a failure by throwing. Both check that their address is configured before
// sending, pass the caller's limits to performHttpRequest, which blocks, and then judge the status
// themselves, because a refusal comes back as an ordinary response. No state is kept between
// calls.
std::string fetchLatestReleaseTag(const OnlineConfig& config, const HttpLimits& limits) {
    if (config.releaseApiUrl.empty() || config.releaseOwner.empty() || config.releaseRepository.empty()) {
        throw std::runtime_error("no release interface is configured");
    }
    HttpRequest request;
    request.url =
        config.releaseApiUrl + "/repos/" + config.releaseOwner + "/" + config.releaseRepository + "/releases/latest";
    request.headers = {{"Accept", "application/json"}};
    HttpResponse response = performHttpRequest(request, limits);
    // An error answer may be JSON as well; without this test it would be reported as a release
    // without a tag_name.
    if (response.status != 200) {
        throw std::runtime_error(request.url + " answered with status " + std::to_string(response.status));
    }
    Json answer;
    try {
        answer = parseJsonText(response.body);
    } catch (const std::exception&) {
        throwWithCause("the latest release is not JSON");
    }
    // Evaluated from left to right, so the member is looked up only on an object that has it.
    if (!answer.is_object() || !answer.contains("tag_name") || !answer["tag_name"].is_string()) {
        throw std::runtime_error("the latest release has no tag_name");
    }
    return answer["tag_name"].get<std::string>();
}

void sendAnalyticsEvent(const OnlineConfig& config, const std::string& name, const Json& properties,
                        const HttpLimits& limits) {
    if (config.analyticsUrl.empty()) {
        throw std::runtime_error("no analytics service is configured");
    }
    Json sent = Json::object();
    // Properties that are not an object, null for instance, go out as an empty object.
    if (properties.is_object()) {
        for (const auto& [key, value] : properties.items()) {
            if (value.is_string() || value.is_number() || value.is_boolean()) {
                sent[key] = value;
            }
        }
    }
    HttpRequest request;
    request.method = "POST";
    request.url = config.analyticsUrl;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = Json{{"siteId", config.analyticsSiteId}, {"name", name}, {"properties", sent}}.dump();
    HttpResponse response = performHttpRequest(request, limits);
    // Any 2xx will do, a 204 without a body included; the body is not read.
    if (response.status < 200 || response.status >= 300) {
        throw std::runtime_error("the analytics service refused the event with status " +
                                 std::to_string(response.status));
    }
}

} // namespace tw
