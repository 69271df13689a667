// Query cache actions, their reducers and lookups.
#include "app/store/query_cache.h"

#include "app/store/slice_reducers.h"

namespace tw::store {

namespace {

// Tracks online queries in two caches, each a JSON collection of entries found by query key. A
// caller builds an action with queryStarted, queryFulfilled or queryRejected, reduceQueryCaches
// writes it into the entry, and queryEntry and queryStatus read it back. The key string is the
// only link between these steps, so it must be identical in all of them.
QueryCacheSlice& cacheOf(RootState& state, actions::QueryCache cache) {
    return cache == actions::QueryCache::campaignsApi ? state.campaignsApi : state.releaseApi;
}

Json& entryFor(RootState& state, actions::QueryCache cache, const std::string& queryKey) {
    // operator[] adds a null entry for a new key, which is turned into an empty object below. An
    // existing entry is returned with its members intact.
    Json& entry = cacheOf(state, cache).queries[queryKey];
    if (!entry.is_object()) {
        entry = Json::object();
    }
    return entry;
}

} // namespace

std::string directoryQueryKey(bool publishedOnly) {
    return std::string("getAllUsersLatestCampaigns({\"publishedOnly\":") + (publishedOnly ? "true" : "false") + "})";
}

std::string releaseQueryKey() {
    return "getLatestRelease(undefined)";
}

Action queryStarted(actions::QueryCache cache, const std::string& key) {
    return actions::QueryStarted{cache, key};
}

Action queryFulfilled(actions::QueryCache cache, const std::string& key, Json data) {
    return actions::QueryFulfilled{cache, key, std::move(data)};
}

Action queryRejected(actions::QueryCache cache, const std::string& key, Json error) {
    return actions::QueryRejected{cache, key, std::move(error)};
}

const Json* queryEntry(const QueryCacheSlice& cache, const std::string& key) {
    auto found = cache.queries.find(key);
    // The pointer leads into the given cache, so do not keep it past a dispatch, which replaces
    // the store's state.
    return found == cache.queries.end() ? nullptr : &*found;
}

std::string queryStatus(const QueryCacheSlice& cache, const std::string& key) {
    const Json* entry = queryEntry(cache, key);
    return entry ? entry->value("status", "uninitialised") : "uninitialised";
}

void reduceQueryCaches(RootState& state, const Action& action) {
    // Only the status changes: data or an error from an earlier run stays in the entry while the
    // query is pending.
    reduceWith(
        action, [&](const actions::QueryStarted& a) { entryFor(state, a.cache, a.queryKey)["status"] = "pending"; },
        [&](const actions::QueryFulfilled& a) {
            Json& entry = entryFor(state, a.cache, a.queryKey);
            entry["status"] = "fulfilled";
            entry["data"] = a.data;
            // Removes the error of an earlier failure, so a fulfilled entry holds data alone.
            entry.erase("error");
        },
        [&](const actions::QueryRejected& a) {
            // Data from an earlier success is left in place beside the error, so check the status
            // before taking data as current.
            Json& entry = entryFor(state, a.cache, a.queryKey);
            entry["status"] = "rejected";
            entry["error"] = a.error;
        });
}

} // namespace tw::store
