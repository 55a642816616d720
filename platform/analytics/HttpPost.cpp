/*
 * Sends one JSON body through a fresh libcurl handle per call and reports the HTTP status. The
 * calling thread blocks in the transfer, during which libcurl calls back to drop the answer's
 * bytes and to ask whether to go on.
 */
#include "platform/analytics/HttpPost.h"

#include <curl/curl.h>

#include <mutex>

namespace unstack::platform {

namespace {

constexpr long kConnectTimeoutS = 10;
constexpr long kTimeoutS = 30;

// Reports all bytes as taken, since a smaller number would make libcurl abort. Without a write
// callback the answer would go to stdout.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A nonzero return aborts the transfer, which then ends as a libcurl error and so as status 0.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace

int HttpPostJson(const std::string& url, std::string_view body, const std::atomic<bool>& cancel,
                 std::string& error) {
    // libcurl's global set-up is not thread-safe on every build: once, whoever comes first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        error = "cannot start an HTTP request";
        return 0;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // An empty value removes the "Expect: 100-continue" header, which could hold a larger body
    // back while waiting for the server's go-ahead.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so the body must outlive the transfer. The explicit size is
    // needed because a string_view need not end in a null.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no signals from a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutS);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    // The progress callback runs only when this is 0; without it `cancel` would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    // An HTTP refusal such as 404 or 500 is still CURLE_OK: it comes back as the status and leaves
    // `error` untouched.
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    } else {
        error = curl_easy_strerror(rc);
    }
    // The handle refers to this list without copying it, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return static_cast<int>(status);
}

}  // namespace unstack::platform
