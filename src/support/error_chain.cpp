// Walking, formatting and rebuilding nested exception chains.
#include "support/error_chain.h"

#include <stdexcept>

namespace tw {

// Builds nested exceptions, flattens them to messages and restores them. Layers add context with
// throwWithCause, and errorChainMessages walks the result from the outside in for both the printed
// and the serialised form. throwSerialisedChain reverses the latter, so that walking the new
// exception yields the same messages again.
void throwWithCause(const std::string& message) {
    // Outside a handler there is nothing to nest, so a plain error is thrown.
    if (std::current_exception()) {
        std::throw_with_nested(std::runtime_error(message));
    }
    throw std::runtime_error(message);
}

std::vector<std::string> errorChainMessages(const std::exception& error) {
    std::vector<std::string> messages;
    const std::exception* current = &error;
    std::exception_ptr keepAlive;
    while (current != nullptr) {
        messages.emplace_back(current->what());
        // std::throw_with_nested throws a type derived from both the error and
        // std::nested_exception, which this cast detects. A plain exception gives null and ends
        // the walk.
        const auto* nested = dynamic_cast<const std::nested_exception*>(current);
        if (nested == nullptr || !nested->nested_ptr()) {
            break;
        }
        keepAlive = nested->nested_ptr();
        try {
            std::rethrow_exception(keepAlive);
        } catch (const std::exception& cause) {
            current = &cause;
            // `cause` lives in `keepAlive`, which outlives this catch block.
        } catch (...) {
            // A thrown value that is not a std::exception has no what() to read, so the chain ends
            // with a fixed text.
            messages.emplace_back("unknown error");
            break;
        }
    }
    return messages;
}

std::vector<SerialisedError> serialiseErrorChain(const std::exception& error) {
    std::vector<SerialisedError> chain;
    for (auto& message : errorChainMessages(error)) {
        // The stack field is left empty; only messages are carried.
        chain.push_back({std::move(message), ""});
    }
    return chain;
}

namespace {
[[noreturn]] void throwFrom(const std::vector<SerialisedError>& chain, size_t index) {
    if (index + 1 >= chain.size()) {
        throw std::runtime_error(chain.at(index).message);
    }
    try {
        // The deepest link has to be thrown first, since nesting captures the exception being
        // handled. For A, B, C the recursion throws C, wraps it in B, then wraps that in A.
        throwFrom(chain, index + 1);
    } catch (...) {
        std::throw_with_nested(std::runtime_error(chain[index].message));
    }
}
} // namespace

void throwSerialisedChain(const std::vector<SerialisedError>& chain) {
    if (chain.empty()) {
        throw std::runtime_error("unknown error");
    }
    throwFrom(chain, 0);
}

std::string formatErrorChain(const std::exception& error) {
    std::string text;
    bool first = true;
    for (const auto& message : errorChainMessages(error)) {
        if (!first) {
            // Written before every message but the first, so there is no trailing newline: A, B, C
            // gives "A\n  B\n  C".
            text += "\n  ";
        }
        text += message;
        first = false;
    }
    return text;
}

} // namespace tw
