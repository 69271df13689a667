// JSON over HTTP(S) for the online services: one blocking request, bounded in time and size.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <string>

namespace tw {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;
    std::string body;
};

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds totalTimeout{8000};
    /// Larger answers are cut off with an error instead of filling memory.
    size_t maxBodyBytes = 64u << 20;
    /// When set and it becomes true, the transfer stops with an error (the program is closing).
    const std::atomic<bool>* cancel = nullptr;
};

/// Performs the request; a transport failure (no connection, time-out, TLS, an answer too large) throws with
/// the address and the reason. Any HTTP status is a response. TLS peers are always verified. Header values
/// are never put into messages, since they carry keys.
HttpResponse performHttpRequest(const HttpRequest& request, const HttpLimits& limits = {});

} // namespace tw
