// The community database's REST gateway: serves POST /rest/v1/rpc/NAME for the few remote functions the game
// and the publishing tool use, checking their keys and passing the JSON arguments as bound query parameters.
//
// Configuration comes from the environment so that no key is ever on a command line:
//   TW_GATEWAY_DATABASE     libpq connection string of the database holding schema.sql
//   TW_GATEWAY_ANON_KEY     the key readers send; TW_GATEWAY_SERVICE_KEY the key publishing needs
//   TW_GATEWAY_HOST         address to listen on (default 127.0.0.1); TW_GATEWAY_PORT (default 0: any free port)
#include "postgres_session.h"
#include "remote_functions.h"
#include "request_keys.h"
#include "rpc_error.h"

#include <httplib.h>
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using tw::gateway::RpcError;

std::string environment(const char* name, const std::string& fallback = {}) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

/// Bodies above this are refused before they are parsed: real arguments are a campaign at most.
constexpr size_t maxRequestBytes = 32u << 20;

void answerError(httplib::Response& response, const RpcError& error) {
    response.status = error.httpStatus;
    response.set_content(error.body().dump(), "application/json");
}

void serveCall(const tw::gateway::GatewayKeys& keys, const tw::gateway::PostgresSession& database,
               const httplib::Request& request, httplib::Response& response) {
    try {
        auto access = accessFor(keys, request.get_header_value("apikey"), request.get_header_value("Authorization"));
        const std::string name = request.matches[1];
        const auto* function = tw::gateway::findRemoteFunction(name);
        if (!function) {
            throw RpcError(404, "PGRST202", "Could not find the function " + name);
        }
        if (function->access == tw::gateway::Access::serviceOnly && access != tw::gateway::Access::serviceOnly) {
            throw RpcError(403, "42501", "permission denied for function " + name);
        }
        auto arguments = nlohmann::json::parse(request.body.empty() ? std::string("{}") : request.body, nullptr, false);
        if (arguments.is_discarded()) {
            throw RpcError(400, "PGRST102", "Could not parse the request body as JSON");
        }
        response.set_content(database.run(prepareCall(*function, arguments)), "application/json");
    } catch (const RpcError& error) {
        answerError(response, error);
    } catch (const std::exception& error) {
        answerError(response, RpcError(500, "PGRST000", "gateway failure", error.what()));
    }
}

} // namespace

int main() {
    tw::gateway::GatewayKeys keys{environment("TW_GATEWAY_ANON_KEY"), environment("TW_GATEWAY_SERVICE_KEY")};
    const std::string connectionInfo = environment("TW_GATEWAY_DATABASE");
    if (keys.anonymous.empty() || keys.service.empty() || connectionInfo.empty()) {
        std::cerr << "tibbitwendle-gateway: TW_GATEWAY_DATABASE, TW_GATEWAY_ANON_KEY and TW_GATEWAY_SERVICE_KEY "
                     "must be set\n";
        return 2;
    }
    tw::gateway::PostgresSession database(connectionInfo);

    // SIGINT and SIGTERM end the server from a thread of its own, outside any signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    server.set_payload_max_length(maxRequestBytes);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.Post(R"(/rest/v1/rpc/([A-Za-z_][A-Za-z0-9_]*))",
                [&](const httplib::Request& request, httplib::Response& response) {
                    serveCall(keys, database, request, response);
                });

    const std::string host = environment("TW_GATEWAY_HOST", "127.0.0.1");
    int port = std::atoi(environment("TW_GATEWAY_PORT", "0").c_str());
    if (port == 0) {
        port = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "tibbitwendle-gateway: cannot listen on " << host << "\n";
        return 1;
    }
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    std::cout << "http://" << host << ":" << port << "/rest/v1" << std::endl;
    bool served = server.listen_after_bind();
    if (stopper.joinable()) {
        // listen_after_bind returns only after stop(), or on a failure, where the stopper still waits.
        if (!served) {
            pthread_kill(stopper.native_handle(), SIGTERM);
        }
        stopper.join();
    }
    return served ? 0 : 1;
}
