// Key checks in time independent of where the given key first differs.
#include "request_keys.h"

#include "rpc_error.h"

namespace tw::gateway {

namespace {

bool sameKey(const std::string& given, const std::string& expected) {
    // An empty expected key matches nothing, not even an empty given one, so a missing header
    // cannot pass as a key.
    if (given.size() != expected.size() || expected.empty()) {
        return false;
    }
    // Differing bits are gathered with OR and never cleared, so one unequal character leaves the
    // result non-zero while the loop still runs to the end.
    unsigned char difference = 0;
    for (size_t i = 0; i < given.size(); ++i) {
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    }
    return difference == 0;
}

} // namespace

Access accessFor(const GatewayKeys& keys, const std::string& apiKeyHeader, const std::string& authorizationHeader) {
    const std::string bearer = "Bearer ";
    // The bearer token is compared with the apikey header first, so the checks below need to look
    // only at apikey.
    bool bearerMatches = authorizationHeader.size() > bearer.size() &&
                         authorizationHeader.compare(0, bearer.size(), bearer) == 0 &&
                         sameKey(authorizationHeader.substr(bearer.size()), apiKeyHeader);
    if (bearerMatches && sameKey(apiKeyHeader, keys.service)) {
        return Access::serviceOnly;
    }
    if (bearerMatches && sameKey(apiKeyHeader, keys.anonymous)) {
        return Access::anonymous;
    }
    throw RpcError(401, "PGRST301", "Invalid API key", {}, "Send the key as apikey and as Authorization: Bearer");
}

} // namespace tw::gateway
