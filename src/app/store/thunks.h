// Thunks of the store and the error record list the error dialog shows.
#pragma once

#include "app/store/store.h"
#include "support/error_chain.h"

#include <exception>
#include <functional>

namespace tw::store {

/// `userSettings/nextSpritesOption`, offering the debug sprites only while cheats are on.
void cycleSpritesOption(Store& store);

/// Counts the work as a load in progress for as long as it runs, also when it fails; returns its result.
template <class Work> auto withAssetsLoading(Store& store, Work&& work) {
    store.dispatch(actions::AssetsLoadingStarted{});
    struct Finished {
        Store& store;
        ~Finished() { store.dispatch(actions::AssetsLoadingFinished{}); }
    } finished{store};
    return work();
}

/// serialiseErrorChain as the `gameMenus/errorCaught` payload: [{message, stack}], outermost first.
Json errorChainJson(const std::exception& error);
/// The same for a chain already serialised.
Json errorChainJson(const std::vector<SerialisedError>& links);

/// Sends the error to the store: the error dialog replaces every other one.
void captureError(Store& store, const std::exception& error);

} // namespace tw::store
