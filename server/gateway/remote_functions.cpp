// The table of served functions and the translation of JSON arguments into bound query parameters.
#include "remote_functions.h"

#include "rpc_error.h"

#include <algorithm>
#include <array>

namespace tw::gateway {

namespace {

// The names here go into the SQL text as they stand, so they must match the functions and
// parameters in the database. The order of a function's arguments fixes the order of its
// placeholders, and the flag after each type says whether the argument is required.
const std::array<RemoteFunction, 3> remoteFunctions{{
    {"get_latest_campaign",
     {{"p_campaign_name", ArgumentType::text, true},
      {"p_user_id", ArgumentType::text, true},
      {"p_version", ArgumentType::integer, false}},
     true,
     Access::anonymous},
    {"get_all_users_latest_campaigns", {{"p_published_only", ArgumentType::boolean, true}}, false, Access::anonymous},
    {"publish_campaign",
     {{"p_user_id", ArgumentType::text, true},
      {"p_name", ArgumentType::text, true},
      {"p_data", ArgumentType::text, true},
      {"p_published", ArgumentType::boolean, false},
      {"p_username", ArgumentType::text, false}},
     false,
     Access::serviceOnly},
}};

std::string_view sqlType(ArgumentType type) {
    switch (type) {
    case ArgumentType::text:
        return "text";
    case ArgumentType::integer:
        return "integer";
    case ArgumentType::boolean:
        return "boolean";
    }
    // Reached only for a value outside the enum, as the switch handles each of its members.
    return "text";
}

// Checks the JSON type strictly, without converting: the string "5" is refused for an integer, and
// so is 5.0, which the JSON library holds as a float. The text returned is what the `::type` cast
// in the query reads back.
std::string parameterText(const ArgumentSpec& spec, const nlohmann::json& value, std::string_view function) {
    // Builds the error without throwing it, so that each case can throw at the point where its
    // check fails.
    auto wrongType = [&] {
        return RpcError(400, "22P02",
                        "invalid value for argument " + std::string(spec.name) + " of " + std::string(function),
                        "expected " + std::string(sqlType(spec.type)) + ", got " + value.type_name());
    };
    switch (spec.type) {
    case ArgumentType::text:
        if (!value.is_string()) {
            throw wrongType();
        }
        return value.get<std::string>();
    case ArgumentType::integer:
        if (!value.is_number_integer() || value.get<long long>() < INT32_MIN || value.get<long long>() > INT32_MAX) {
            throw wrongType();
        }
        return std::to_string(value.get<long long>());
    case ArgumentType::boolean:
        if (!value.is_boolean()) {
            throw wrongType();
        }
        return value.get<bool>() ? "true" : "false";
    }
    throw wrongType();
}

} // namespace

const RemoteFunction* findRemoteFunction(std::string_view name) {
    auto found = std::find_if(remoteFunctions.begin(), remoteFunctions.end(),
                              [&](const RemoteFunction& function) { return function.name == name; });
    // The pointer leads into the constant table, so it stays valid while the program runs and the
    // caller must not delete it.
    return found == remoteFunctions.end() ? nullptr : &*found;
}

PreparedCall prepareCall(const RemoteFunction& function, const nlohmann::json& arguments) {
    if (!arguments.is_object()) {
        throw RpcError(400, "PGRST102", "the request body must be a JSON object of arguments");
    }
    // Unknown names are refused before any value is looked at, so a misspelt optional argument is
    // reported instead of silently falling back to its default.
    for (const auto& [name, value] : arguments.items()) {
        bool known = std::any_of(function.arguments.begin(), function.arguments.end(),
                                 [&](const ArgumentSpec& spec) { return spec.name == name; });
        if (!known) {
            throw RpcError(404, "PGRST202",
                           "Could not find the function " + std::string(function.name) + " with an argument named " +
                               name);
        }
    }
    PreparedCall call;
    std::string named;
    for (const auto& spec : function.arguments) {
        auto value = arguments.find(std::string(spec.name));
        // An explicit JSON null counts as absent: it fails for a required argument and is left out
        // for an optional one, so no NULL is bound from here.
        if (value == arguments.end() || value->is_null()) {
            if (spec.required) {
                throw RpcError(400, "PGRST202",
                               "missing argument " + std::string(spec.name) + " of " + std::string(function.name));
            }
            continue;
        }
        // The value is added before its placeholder is written, so size() is already its number
        // counted from 1. If publish_campaign gets no p_published, p_username becomes `p_username
        // => $4::text`, with no gap in the numbering.
        call.values.emplace_back(parameterText(spec, *value, function.name));
        if (!named.empty()) {
            named += ", ";
        }
        named += std::string(spec.name) + " => $" + std::to_string(call.values.size()) +
                 "::" + std::string(sqlType(spec.type));
    }
    std::string invocation = std::string(function.name) + "(" + named + ")";
    // jsonb_agg over no rows is NULL, hence the coalesce to an empty array. A call that returns a
    // single value becomes, for example, `select
    // to_jsonb(get_all_users_latest_campaigns(p_published_only => $1::boolean))::text`.
    call.sql = function.returnsRows
                   ? "select coalesce(jsonb_agg(to_jsonb(row)), '[]'::jsonb)::text from " + invocation + " row"
                   : "select to_jsonb(" + invocation + ")::text";
    return call;
}

} // namespace tw::gateway
