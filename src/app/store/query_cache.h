// The online query caches (`campaignsApi`, `releaseApi`): per query key a status, the answer or the error.
#pragma once

#include "app/store/store_state.h"
#include "engine/game_event_json.h"

#include <string>
#include <string_view>

namespace tw::store {

/// The author collection's query for `publishedOnly`.
std::string directoryQueryKey(bool publishedOnly);
/// The latest release's query.
std::string releaseQueryKey();

/// `slice` is "campaignsApi" or "releaseApi". A started query is "pending" and keeps an earlier answer readable.
StoreAction queryStarted(std::string_view slice, const std::string& key);
StoreAction queryFulfilled(std::string_view slice, const std::string& key, Json data);
/// `error` is a serialised error chain (a list of {message, stack}).
StoreAction queryRejected(std::string_view slice, const std::string& key, Json error);

/// The entry {status, data, error} of a query, or null when it was never asked.
const Json* queryEntry(const QueryCacheSlice& cache, const std::string& key);
/// "uninitialised", "pending", "fulfilled" or "rejected".
std::string queryStatus(const QueryCacheSlice& cache, const std::string& key);

} // namespace tw::store
