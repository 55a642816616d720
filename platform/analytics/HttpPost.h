#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

namespace unstack::platform {

// How long one request may take: to connect, and in all (each hop of a redirect alike).
struct HttpTimeouts {
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds total{30000};
};

// What one POST came to.
struct HttpAnswer {
    // The HTTP status, or 0 when no answer came (no connection, a timeout, a refused address, or
    // `cancel` set), with `error` saying why.
    int status = 0;
    std::string error;
    // Where a redirect that was not followed pointed (empty when none was given).
    std::string location;
    // The address that gave the answer: the one asked, or where 307 and 308 led.
    std::string url;
};

// One JSON POST over HTTP(S) with libcurl, blocking, for a worker thread. Only http and https
// addresses are asked. 307 and 308 keep the method and the body, so they are followed (at most
// five hops); any other redirect would turn the POST into a GET and drop the body, so it is
// answered as it came, with its location.
HttpAnswer HttpPostJson(const std::string& url, std::string_view body, const std::atomic<bool>& cancel,
                        const HttpTimeouts& timeouts = {});

}  // namespace unstack::platform
