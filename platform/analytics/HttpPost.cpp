#include "platform/analytics/HttpPost.h"

#include <curl/curl.h>

#include <mutex>

namespace unstack::platform {

namespace {

constexpr int kMaxRedirects = 5;

constexpr int kCancelCheckMs = 50;

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// Runs the request, looking at `cancel` every few tens of milliseconds even while the other end
// says nothing, so that an exit never waits on a collector that hangs.
CURLcode Perform(CURL* curl, const std::atomic<bool>& cancel) {
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!cancel) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            }
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kCancelCheckMs, nullptr);
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

bool KeepsTheBody(int status) {
    return status == 307 || status == 308;
}

// One request to `url`, no redirect followed.
HttpAnswer PostOnce(const std::string& url, std::string_view body, const std::atomic<bool>& cancel,
                    const HttpTimeouts& timeouts) {
    HttpAnswer answer;
    answer.url = url;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        answer.error = "cannot start an HTTP request";
        return answer;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no signals from a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode rc = Perform(curl, cancel);
    if (rc == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
        char* location = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
            answer.location = location;
    } else {
        answer.error = curl_easy_strerror(rc);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace

HttpAnswer HttpPostJson(const std::string& url, std::string_view body, const std::atomic<bool>& cancel,
                        const HttpTimeouts& timeouts) {
    // libcurl's global set-up is not thread-safe on every build: once, whoever comes first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpAnswer answer = PostOnce(url, body, cancel, timeouts);
    for (int hop = 0; hop < kMaxRedirects && KeepsTheBody(answer.status) && !answer.location.empty(); ++hop) {
        answer = PostOnce(answer.location, body, cancel, timeouts);
    }
    return answer;
}

}  // namespace unstack::platform
