// The application store: dispatch through the slice reducers, then the listener reactions in registration
// order, each nested dispatch run to completion before the next reaction.
#pragma once

#include "app/store/action.h"
#include "app/store/store_state.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw::store {

/// What the store is created with and keeps: it recomputes slices from it after `global/clearAllData`.
struct StoreEnvironment {
    LaunchParameters launchParameters;
    DeviceType deviceType = DeviceType::desktop;
    /// The window's inner size and pixel ratio for the initial upscale (256 x 192 and 1 with no display).
    Xy windowSize{256, 192};
    double devicePixelRatio = 1;
};

/// The initial root state for an environment.
RootState initialRootState(const StoreEnvironment& environment);

/// Applies every slice reducer to the action; throws, leaving `state` untouched, when a reducer fails.
RootState reduce(const RootState& state, const Action& action, const StoreEnvironment& environment);

class Store;

using ListenerMatcher = std::function<bool(const Action& action, const RootState& state, const RootState& before)>;
/// Receives the action, the state now, the state as it was before this action, and the store to dispatch to.
using ListenerEffect =
    std::function<void(const Action& action, const RootState& state, const RootState& before, Store& store)>;
using Thunk = std::function<void(Store& store)>;

/// Matches actions of one payload type.
template <class Payload> ListenerMatcher on() {
    return [](const Action& action, const RootState&, const RootState&) { return is<Payload>(action); };
}

class Store {
public:
    explicit Store(StoreEnvironment environment);
    /// Starts from a given state instead of the initial one.
    Store(StoreEnvironment environment, RootState state);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Reducers, then subscribers, then the matching listener reactions. A reducer failure throws (the state
    /// stays as it was); so does a failing reaction, after the state has changed.
    void dispatch(const Action& action);
    /// Runs a thunk with this store.
    void dispatch(const Thunk& thunk) { thunk(*this); }

    const RootState& getState() const { return state_; }
    const StoreEnvironment& environment() const { return environment_; }

    /// Told after each dispatch's reducers, with the state before it. The id removes it again.
    int subscribe(std::function<void(const Action& action, const RootState& state, const RootState& before)>);
    void unsubscribe(int id);
    /// Reactions run in the order they were added.
    int addListener(ListenerMatcher matcher, ListenerEffect effect);
    void removeListener(int id);

private:
    struct Listener {
        int id;
        ListenerMatcher matcher;
        ListenerEffect effect;
    };

    StoreEnvironment environment_;
    RootState state_;
    std::map<int, std::function<void(const Action&, const RootState&, const RootState&)>> subscribers_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

} // namespace tw::store
