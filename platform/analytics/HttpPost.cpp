/*
 * Posts a JSON body through libcurl and follows by hand the redirects that keep it. HttpPostJson
 * calls PostOnce for one address after another; PostOnce sets up a fresh handle and lets Perform
 * drive it until it finishes or `cancel` is set. Failures come back as status 0 with an error
 * text.
 */
#include "platform/analytics/HttpPost.h"

#include "platform/analytics/CurlLibrary.h"

namespace unstack::platform {

namespace {

constexpr int kMaxRedirects = 5;

constexpr int kCancelCheckMs = 50;

// Claims the whole chunk as handled: libcurl fails a transfer whose callback returns another
// count, and with no callback it would write the answer's body to stdout.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// Runs the request, looking at `cancel` every few tens of milliseconds even while the other end
// says nothing, so that an exit never waits on a collector that hangs.
CURLcode Perform(const CurlLibrary& api, CURL* curl, const std::atomic<bool>& cancel) {
    CURLM* multi = api.multi_init();
    if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
    api.multi_add_handle(multi, curl);
    // Stands when `cancel` ends the loop, so the caller gets an error and status 0.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!cancel) {
        if (api.multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = api.multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            }
            break;
        }
        // Returns early when the socket has something to do; the limit only bounds how long a set
        // `cancel` goes unseen.
        api.multi_poll(multi, nullptr, 0, kCancelCheckMs, nullptr);
    }
    api.multi_remove_handle(multi, curl);
    api.multi_cleanup(multi);
    return result;
}

bool KeepsTheBody(int status) {
    return status == 307 || status == 308;
}

// One request to `url`, no redirect followed.
HttpAnswer PostOnce(const CurlLibrary& api, const std::string& url, std::string_view body,
                    const std::atomic<bool>& cancel, const HttpTimeouts& timeouts) {
    HttpAnswer answer;
    answer.url = url;
    CURL* curl = api.easy_init();
    if (curl == nullptr) {
        answer.error = "cannot start an HTTP request";
        return answer;
    }
    curl_slist* headers = api.slist_append(nullptr, "Content-Type: application/json");
    // An empty value removes the header: for larger bodies libcurl may otherwise ask for a 100
    // Continue and wait before sending the body.
    headers = api.slist_append(headers, "Expect:");
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so `body` must live until Perform returns; a
    // string_view need not end in a null, hence the explicit size below.
    api.easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no signals from a worker thread
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode rc = Perform(api, curl, cancel);
    if (rc == CURLE_OK) {
        long status = 0;
        api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
        char* location = nullptr;
        if (api.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr)
            answer.location = location;
    } else {
        answer.error = api.easy_strerror(rc);
    }
    api.slist_free_all(headers);
    api.easy_cleanup(curl);
    return answer;
}

}  // namespace

HttpAnswer HttpPostJson(const std::string& url, std::string_view body, const std::atomic<bool>& cancel,
                        const HttpTimeouts& timeouts) {
    std::string error;
    const CurlLibrary* api = CurlLibrary::Get(error);
    if (api == nullptr) {
        HttpAnswer answer;
        answer.url = url;
        answer.error = error;
        return answer;
    }
    HttpAnswer answer = PostOnce(*api, url, body, cancel, timeouts);
    // Five hops mean at most six requests; a 307 after the last is returned as it came, location
    // included.
    for (int hop = 0; hop < kMaxRedirects && KeepsTheBody(answer.status) && !answer.location.empty(); ++hop) {
        answer = PostOnce(*api, answer.location, body, cancel, timeouts);
    }
    return answer;
}

}  // namespace unstack::platform
