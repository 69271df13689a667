// libcurl behind performHttpRequest: one easy handle per request, so that worker threads share nothing.
#include "app/online/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace tw {

namespace {

// Performs one blocking HTTP request with libcurl and returns its status and body. Each call owns
// its handle, header list and body buffer, so calls on different threads share only the one-time
// global set-up and any cancel flag the limits point to. During the transfer libcurl calls back
// into appendBody, which collects the answer, and stopWhenCancelled, which can end it early.
struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct BodyBuffer {
    std::string text;
    size_t limit = 0;
    bool overflowed = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto& buffer = *static_cast<BodyBuffer*>(user);
    size_t bytes = size * count;
    // Tested before appending, so the text never grows past the limit: with a limit of 10 and 8
    // bytes held, a chunk of 3 is refused whole. Returning 0 for a chunk that has bytes makes
    // libcurl abort the transfer.
    if (buffer.text.size() + bytes > buffer.limit) {
        buffer.overflowed = true;
        return 0;
    }
    buffer.text.append(data, bytes);
    return bytes;
}

int stopWhenCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // Any value but zero makes libcurl abort, and the request then fails like any other transfer
    // error.
    return cancel && cancel->load() ? 1 : 0;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    // call_once makes threads that arrive together wait until the set-up is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpResponse performHttpRequest(const HttpRequest& request, const HttpLimits& limits) {
    initialiseCurlOnce();
    std::unique_ptr<CURL, EasyCleanup> handle(curl_easy_init());
    if (!handle) {
        throw std::runtime_error("could not start an HTTP request to " + request.url);
    }
    CURL* curl = handle.get();
    std::unique_ptr<curl_slist, ListCleanup> headers;
    for (const auto& [name, value] : request.headers) {
        // The append takes the old list and returns its head, which reset owns again. In the first
        // round release gives null, which starts a new list.
        headers.reset(curl_slist_append(headers.release(), (name + ": " + value).c_str()));
    }
    BodyBuffer buffer{{}, limits.maxBodyBytes, false};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would be unsound in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "tibbitwendle");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
    if (limits.cancel) {
        // Progress calls are off by default, so without this line the cancel flag would not be
        // looked at.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopWhenCancelled);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, limits.cancel);
    }
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps the pointer and does not copy the body, so the request must stay unchanged
        // until the transfer ends. The explicit size below lets a body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        throw std::invalid_argument("unsupported HTTP method " + request.method);
    }
    CURLcode result = curl_easy_perform(curl);
    // Comes before the result check because the refused chunk also shows up there, as a write
    // error that says nothing about size.
    if (buffer.overflowed) {
        throw std::runtime_error(request.method + " " + request.url + " failed: the answer is larger than " +
                                 std::to_string(limits.maxBodyBytes) + " bytes");
    }
    // Covers transfer failures only: a 404 or 500 still counts as a completed request and is
    // returned with its status for the caller to judge.
    if (result != CURLE_OK) {
        throw std::runtime_error(request.method + " " + request.url + " failed: " + curl_easy_strerror(result));
    }
    HttpResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(buffer.text);
    return response;
}

} // namespace tw
