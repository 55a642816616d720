#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace unstack::platform {

// One JSON POST over HTTP(S) with libcurl, blocking, for a worker thread. Returns the HTTP status,
// or 0 when no answer came (no connection, timeout, a refused address, or `cancel` set), with
// `error` saying why. Only http and https addresses are followed; redirects are not.
int HttpPostJson(const std::string& url, std::string_view body, const std::atomic<bool>& cancel,
                 std::string& error);

}  // namespace unstack::platform
