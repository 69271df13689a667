// The sprite-cycling thunk and error capture.
#include "app/store/thunks.h"

#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "support/error_chain.h"

namespace tw::store {

// The cheats flag is read here and travels in the action, so the reducer takes it from there.
void cycleSpritesOption(Store& store) {
    store.dispatch(actions::nextSpritesOption(selectCheatsOn(store.getState())));
}

// Keeps the order of the links; an empty list gives [].
Json errorChainJson(const std::vector<SerialisedError>& links) {
    Json chain = Json::array();
    for (const auto& link : links) {
        chain.push_back(Json{{"message", link.message}, {"stack", link.stack}});
    }
    return chain;
}

Json errorChainJson(const std::exception& error) {
    return errorChainJson(serialiseErrorChain(error));
}

// Serialises before dispatching, so the action carries JSON, not the exception.
void captureError(Store& store, const std::exception& error) {
    store.dispatch(actions::errorCaught(errorChainJson(error)));
}

} // namespace tw::store
