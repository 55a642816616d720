/*
 * Opens libcurl at run time and hands out one table of its functions. The first Get loads the
 * library, looks up each function and runs the global set-up; later calls return that same table
 * or the same fault. The outcome lives in statics inside Get, written under a once_flag.
 */
#include "platform/analytics/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace unstack::platform {

namespace {

// The soname of libcurl 7 and 8 alike; the package that gives it is libcurl4.
constexpr const char* kSoname = "libcurl.so.4";

// Atomic because Loaded reads it without passing through the once_flag. It turns true as soon as
// the library is open, even if a lookup or the set-up then fails.
std::atomic<bool> loaded{false};

// Fn is deduced from the member being filled, so the cast takes the type curl's header declares.
// The compiler cannot check that the name fits the member.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (fn == nullptr) error = std::string(kSoname) + " has no " + name;
    return fn != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    static std::once_flag once;
    static CurlLibrary library;
    static bool ok = false;
    static std::string fault;
    // Threads arriving together wait here until the first has finished, after which the statics
    // only get read and need no lock.
    std::call_once(once, [] {
        void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // dlerror forgets its message once read, hence the single call.
            const char* why = dlerror();
            fault = std::string("cannot load ") + kSoname + " (the libcurl4 package)" +
                    (why != nullptr ? std::string(": ") + why : std::string());
            return;
        }
        loaded = true;
        CurlLibrary& l = library;
        // Stops at the first missing function, which `fault` then names; members after it stay
        // null, but Get gives no table in that case.
        ok = Resolve(handle, "curl_global_init", l.global_init, fault) &&
             Resolve(handle, "curl_easy_init", l.easy_init, fault) &&
             Resolve(handle, "curl_easy_setopt", l.easy_setopt, fault) &&
             Resolve(handle, "curl_easy_getinfo", l.easy_getinfo, fault) &&
             Resolve(handle, "curl_easy_strerror", l.easy_strerror, fault) &&
             Resolve(handle, "curl_easy_cleanup", l.easy_cleanup, fault) &&
             Resolve(handle, "curl_slist_append", l.slist_append, fault) &&
             Resolve(handle, "curl_slist_free_all", l.slist_free_all, fault) &&
             Resolve(handle, "curl_multi_init", l.multi_init, fault) &&
             Resolve(handle, "curl_multi_add_handle", l.multi_add_handle, fault) &&
             Resolve(handle, "curl_multi_remove_handle", l.multi_remove_handle, fault) &&
             Resolve(handle, "curl_multi_perform", l.multi_perform, fault) &&
             Resolve(handle, "curl_multi_poll", l.multi_poll, fault) &&
             Resolve(handle, "curl_multi_info_read", l.multi_info_read, fault) &&
             Resolve(handle, "curl_multi_cleanup", l.multi_cleanup, fault);
        if (!ok) return;
        // Its global set-up is not thread-safe on every build: here, once, under the flag.
        const CURLcode rc = l.global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) {
            ok = false;
            fault = std::string(kSoname) + " would not start: " + l.easy_strerror(rc);
        }
        // Never closed: libcurl and its TLS library keep handlers for the process's exit.
    });
    if (!ok) error = fault;
    return ok ? &library : nullptr;
}

bool CurlLibrary::Loaded() {
    return loaded;
}

}  // namespace unstack::platform
