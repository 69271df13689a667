// Errors as chains: each layer wraps the failure below it with its own context.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace tw {

/// One link of a serialised error chain, outermost first.
struct SerialisedError {
    std::string message;
    std::string stack;
};

/// Throws `message` with the exception being handled (if any) nested inside as its cause.
/// Call only from a catch block when a cause is wanted.
[[noreturn]] void throwWithCause(const std::string& message);

/// The messages of an exception and all its nested causes, outermost first.
std::vector<std::string> errorChainMessages(const std::exception& error);

std::vector<SerialisedError> serialiseErrorChain(const std::exception& error);

/// Rebuilds a throwable chain from its serialised form and throws it (innermost becomes the deepest cause).
[[noreturn]] void throwSerialisedChain(const std::vector<SerialisedError>& chain);

/// Outermost message first, each cause on its own line indented by two spaces.
std::string formatErrorChain(const std::exception& error);

} // namespace tw
