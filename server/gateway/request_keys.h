// Which key a request carries: the anonymous one, the service one, or neither.
#pragma once

#include "remote_functions.h"

#include <string>

namespace tw::gateway {

struct GatewayKeys {
    std::string anonymous;
    std::string service;
};

/// The access the headers grant: `apikey` must be one of the keys, and `Authorization` "Bearer " + that
/// same key. RpcError 401 otherwise.
Access accessFor(const GatewayKeys& keys, const std::string& apiKeyHeader, const std::string& authorizationHeader);

} // namespace tw::gateway
