// Runs calls through libpq with the argument values passed separately from the SQL text.
#include "postgres_session.h"

#include "rpc_error.h"

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace tw::gateway {

namespace {

// libpq's handles have their own release functions, so plain delete would be wrong; this lets
// unique_ptr call PQfinish, which closes the connection as well as freeing its memory.
struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;
using Result = std::unique_ptr<PGresult, ResultClearer>;

// PQresultErrorField gives null for a field the server did not send, such as a missing detail or
// hint. It becomes an empty string, which RpcError::body later turns into a JSON null.
std::string field(const PGresult* result, int code) {
    const char* text = PQresultErrorField(result, code);
    return text ? text : "";
}

/// Client mistakes (bad values, constraint violations, raised errors) are the caller's 400; the rest is ours.
int httpStatusFor(const std::string& sqlState) {
    // The first two characters of an SQLSTATE are its class: "23505" gives "23" and so 400, while
    // "42883" gives "42" and so 500. An empty state also ends as 500.
    const std::string sqlClass = sqlState.substr(0, 2);
    return sqlClass == "22" || sqlClass == "23" || sqlClass == "P0" ? 400 : 500;
}

PGconn& connectionFor(const std::string& connectionInfo) {
    // httplib serves each request on one of its pool's threads; each keeps its own connection.
    thread_local Connection connection;
    // A connection found broken here is replaced before use, so a thread recovers on its next call
    // after the database has gone away.
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        connection.reset(PQconnectdb(connectionInfo.c_str()));
        if (PQstatus(connection.get()) != CONNECTION_OK) {
            // The message belongs to the connection, so it is copied before reset() frees it.
            std::string reason = PQerrorMessage(connection.get());
            connection.reset();
            throw RpcError(503, "PGRST000", "Database connection failed", reason);
        }
    }
    return *connection;
}

} // namespace

std::string PostgresSession::run(const PreparedCall& call) const {
    PGconn& connection = connectionFor(connectionInfo_);
    std::vector<const char*> values;
    for (const auto& value : call.values) {
        // A null pointer is how libpq is told of an SQL NULL. The pointers refer into call.values,
        // which must stay unchanged until the query has run.
        values.push_back(value ? value->c_str() : nullptr);
    }
    Result result(PQexecParams(&connection, call.sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        // A lost connection is told apart from a refused query: the first is a 503, the second
        // carries the database's own error fields.
        if (!result || PQstatus(&connection) != CONNECTION_OK) {
            throw RpcError(503, "PGRST000", "Database connection failed", PQerrorMessage(&connection));
        }
        std::string sqlState = field(result.get(), PG_DIAG_SQLSTATE);
        throw RpcError(httpStatusFor(sqlState), sqlState, field(result.get(), PG_DIAG_MESSAGE_PRIMARY),
                       field(result.get(), PG_DIAG_MESSAGE_DETAIL), field(result.get(), PG_DIAG_MESSAGE_HINT));
    }
    if (PQntuples(result.get()) != 1 || PQgetisnull(result.get(), 0, 0)) {
        return "null";
    }
    return PQgetvalue(result.get(), 0, 0);
}

} // namespace tw::gateway
