// The remote functions the gateway serves, and how a call's JSON arguments become a parameterised query.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::gateway {

enum class ArgumentType { text, integer, boolean };

struct ArgumentSpec {
    std::string_view name;
    ArgumentType type;
    bool required;
};

enum class Access { anonymous, serviceOnly };

struct RemoteFunction {
    std::string_view name;
    std::vector<ArgumentSpec> arguments;
    /// A set-returning function answers with a JSON array of its rows; others with their single value.
    bool returnsRows;
    Access access;
};

/// The function of that name, or none: only these few can be reached through the gateway.
const RemoteFunction* findRemoteFunction(std::string_view name);

/// SQL text built only from the function's fixed names, with every argument value bound as a parameter
/// (`values[i]` is `$i+1`, absent arguments left out so that the function's defaults apply).
struct PreparedCall {
    std::string sql;
    std::vector<std::optional<std::string>> values;
};

/// Checks `arguments` (a JSON object) against the function's and prepares the call; RpcError when they do not fit.
PreparedCall prepareCall(const RemoteFunction& function, const nlohmann::json& arguments);

} // namespace tw::gateway
