#include "platform/analytics/HttpPost.h"

#include <curl/curl.h>

#include <mutex>

namespace unstack::platform {

namespace {

constexpr int kMaxRedirects = 5;

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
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
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    const CURLcode rc = curl_easy_perform(curl);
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
