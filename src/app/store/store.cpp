// Dispatch, subscribers and listener reactions.
#include "app/store/store.h"

#include <algorithm>

namespace tw::store {

// Owns the current state and replaces it on each dispatch: reduce() computes the next one,
// subscribers are told, then listeners whose matcher accepts the action run their effects. An
// effect may dispatch again, so calls nest and state_ can change while an outer dispatch is still
// looping. Here the initial state is built from environment_, which must therefore stay declared
// before state_.
Store::Store(StoreEnvironment environment)
    : environment_(std::move(environment)), state_(initialRootState(environment_)) {}

Store::Store(StoreEnvironment environment, RootState state)
    : environment_(std::move(environment)), state_(std::move(state)) {}

void Store::dispatch(const Action& action) {
    // Computed completely before state_ is touched, so a throwing reducer leaves the old state and
    // nobody is notified.
    RootState next = reduce(state_, action, environment_);
    // Local to this call, so nested dispatches cannot alter it. state_, in contrast, is passed by
    // reference and shows later callbacks whatever a nested dispatch left.
    RootState before = std::exchange(state_, std::move(next));
    // Copies, so that a subscriber or reaction may add or remove others while this dispatch runs.
    const auto subscribers = subscribers_;
    // The map runs in id order, which is the order of subscription. One removed during this loop
    // is still called this time, from the copy.
    for (const auto& [id, subscriber] : subscribers) {
        subscriber(action, state_, before);
    }
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        // Each matcher runs just before its own effect, so it sees changes made by the effects
        // ahead of it.
        if (listener.matcher(action, state_, before)) {
            listener.effect(action, state_, before, *this);
        }
    }
}

int Store::subscribe(std::function<void(const Action&, const RootState&, const RootState&)> callback) {
    // Subscribers and listeners share this counter, so an id belongs to one or the other, never
    // both.
    const int id = nextId_++;
    subscribers_.emplace(id, std::move(callback));
    return id;
}

void Store::unsubscribe(int id) {
    subscribers_.erase(id);
}

int Store::addListener(ListenerMatcher matcher, ListenerEffect effect) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(matcher), std::move(effect)});
    return id;
}

void Store::removeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

} // namespace tw::store
