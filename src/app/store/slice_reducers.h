// The reducers of each slice, by action type; reduce() looks them up.
#pragma once

#include "app/store/store.h"

#include <map>
#include <string>

namespace tw::store {

/// Changes the copy of the state it is given; throws to refuse the action.
using Reducer = void (*)(RootState& state, const Json& payload, const StoreEnvironment& environment);
using ReducerTable = std::map<std::string, Reducer, std::less<>>;

void addUserSettingsReducers(ReducerTable& table);
void addGameMenusReducers(ReducerTable& table);
void addGameInPlayReducers(ReducerTable& table);
void addOtherSliceReducers(ReducerTable& table);
void addQueryCacheReducers(ReducerTable& table);

/// cycleNext over the list: the element after the first equal to `current`, the first when none is.
template <class T, class Equal = std::equal_to<>>
T cycleNext(const std::vector<T>& list, const T& current, Equal equal = {}) {
    std::size_t index = list.size() - 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (equal(list[i], current)) {
            index = i;
            break;
        }
    }
    return list[(index + 1) % list.size()];
}

/// The upscale for the default settings and the window the store was created for.
render::Upscale initialUpscale(const StoreEnvironment& environment, const Json& displayOverrides);

} // namespace tw::store
