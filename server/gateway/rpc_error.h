// The REST interface's error body: what a failed call answers, with the HTTP status it goes with.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace tw::gateway {

/// A failure reported to the caller as {message, details, hint, code} with `httpStatus`.
struct RpcError : std::runtime_error {
    RpcError(int httpStatus, std::string code, const std::string& message, std::string details = {},
             std::string hint = {})
        : std::runtime_error(message), httpStatus(httpStatus), code(std::move(code)), details(std::move(details)),
          hint(std::move(hint)) {}

    int httpStatus;
    std::string code;
    std::string details;
    std::string hint;

    /// Empty details and hints are null, as the REST interface sends them.
    nlohmann::json body() const {
        auto orNull = [](const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); };
        return {{"message", what()}, {"details", orNull(details)}, {"hint", orNull(hint)}, {"code", code}};
    }
};

} // namespace tw::gateway
