// The reducers of each slice; reduce() hands every action to each of them.
#pragma once

#include "app/store/store.h"

#include <type_traits>
#include <vector>

namespace tw::store {

// Each changes the copy of the state it is given for the actions of its slices, leaves it alone for the others,
// and throws to refuse an action.
void reduceUserSettings(RootState& state, const Action& action);
void reduceGameMenus(RootState& state, const Action& action);
void reduceGameInPlay(RootState& state, const Action& action);
void reduceOtherSlices(RootState& state, const Action& action, const StoreEnvironment& environment);
void reduceQueryCaches(RootState& state, const Action& action);

template <class Member> struct ReducedPayload;
template <class Lambda, class Payload> struct ReducedPayload<void (Lambda::*)(const Payload&) const> {
    using type = Payload;
};

/// Runs the one reducer, if any, whose payload type is the action's: each is a lambda taking one payload type.
template <class... Reducers> void reduceWith(const Action& action, const Reducers&... reducers) {
    const auto tryOne = [&action](const auto& reducer) {
        using Payload = typename ReducedPayload<decltype(&std::decay_t<decltype(reducer)>::operator())>::type;
        const Payload* payload = action.getIf<Payload>();
        if (payload) {
            reducer(*payload);
        }
        return payload != nullptr;
    };
    (tryOne(reducers) || ...);
}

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
