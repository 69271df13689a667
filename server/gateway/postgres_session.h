// One connection to the database per gateway worker thread, running prepared calls with bound parameters.
#pragma once

#include "remote_functions.h"

#include <string>

namespace tw::gateway {

class PostgresSession {
public:
    explicit PostgresSession(std::string connectionInfo) : connectionInfo_(std::move(connectionInfo)) {}

    /// The call's single text result (its JSON); a database failure is an RpcError with the database's
    /// message, detail, hint and SQLSTATE code.
    std::string run(const PreparedCall& call) const;

private:
    std::string connectionInfo_;
};

} // namespace tw::gateway
