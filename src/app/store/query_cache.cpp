// Query cache actions, their reducers and lookups.
#include "app/store/query_cache.h"

#include "app/store/slice_reducers.h"

namespace tw::store {

namespace {

QueryCacheSlice& cacheNamed(RootState& state, const std::string& slice) {
    if (slice == "campaignsApi") {
        return state.campaignsApi;
    }
    if (slice == "releaseApi") {
        return state.releaseApi;
    }
    throw std::runtime_error("no query cache named " + slice);
}

Json& entryFor(RootState& state, const Json& payload) {
    QueryCacheSlice& cache = cacheNamed(state, payload.at("slice").get<std::string>());
    Json& entry = cache.queries[payload.at("queryKey").get<std::string>()];
    if (!entry.is_object()) {
        entry = Json::object();
    }
    return entry;
}

void started(RootState& state, const Json& payload, const StoreEnvironment&) {
    entryFor(state, payload)["status"] = "pending";
}

void fulfilled(RootState& state, const Json& payload, const StoreEnvironment&) {
    Json& entry = entryFor(state, payload);
    entry["status"] = "fulfilled";
    entry["data"] = payload.value("data", Json());
    entry.erase("error");
}

void rejected(RootState& state, const Json& payload, const StoreEnvironment&) {
    Json& entry = entryFor(state, payload);
    entry["status"] = "rejected";
    entry["error"] = payload.value("error", Json::array());
}

StoreAction queryAction(std::string_view slice, std::string_view step, const std::string& key, Json extra) {
    Json payload{{"slice", std::string(slice)}, {"queryKey", key}};
    for (auto& [name, value] : extra.items()) {
        payload[name] = std::move(value);
    }
    return StoreAction{std::string(slice) + "/" + std::string(step), std::move(payload)};
}

} // namespace

std::string directoryQueryKey(bool publishedOnly) {
    return std::string("getAllUsersLatestCampaigns({\"publishedOnly\":") + (publishedOnly ? "true" : "false") + "})";
}

std::string releaseQueryKey() {
    return "getLatestRelease(undefined)";
}

StoreAction queryStarted(std::string_view slice, const std::string& key) {
    return queryAction(slice, "queryStarted", key, Json::object());
}

StoreAction queryFulfilled(std::string_view slice, const std::string& key, Json data) {
    return queryAction(slice, "queryFulfilled", key, Json{{"data", std::move(data)}});
}

StoreAction queryRejected(std::string_view slice, const std::string& key, Json error) {
    return queryAction(slice, "queryRejected", key, Json{{"error", std::move(error)}});
}

const Json* queryEntry(const QueryCacheSlice& cache, const std::string& key) {
    auto found = cache.queries.find(key);
    return found == cache.queries.end() ? nullptr : &*found;
}

std::string queryStatus(const QueryCacheSlice& cache, const std::string& key) {
    const Json* entry = queryEntry(cache, key);
    return entry ? entry->value("status", "uninitialised") : "uninitialised";
}

void addQueryCacheReducers(ReducerTable& table) {
    for (const char* slice : {"campaignsApi", "releaseApi"}) {
        table[std::string(slice) + "/queryStarted"] = started;
        table[std::string(slice) + "/queryFulfilled"] = fulfilled;
        table[std::string(slice) + "/queryRejected"] = rejected;
    }
}

} // namespace tw::store
