// The online query caches (`campaignsApi`, `releaseApi`): per query key a status, the answer or the error.
#pragma once

#include "app/store/action.h"
#include "app/store/store_state.h"

#include <string>
#include <string_view>

namespace tw::store {

/// The author collection's query for `publishedOnly`.
std::string directoryQueryKey(bool publishedOnly);
/// The latest release's query.
std::string releaseQueryKey();

/// A started query is "pending" and keeps an earlier answer readable.
Action queryStarted(actions::QueryCache cache, const std::string& key);
Action queryFulfilled(actions::QueryCache cache, const std::string& key, Json data);
/// `error` is a serialised error chain (a list of {message, stack}).
Action queryRejected(actions::QueryCache cache, const std::string& key, Json error);

/// The entry {status, data, error} of a query, or null when it was never asked.
const Json* queryEntry(const QueryCacheSlice& cache, const std::string& key);
/// "uninitialised", "pending", "fulfilled" or "rejected".
std::string queryStatus(const QueryCacheSlice& cache, const std::string& key);

} // namespace tw::store
