#pragma once

#include <curl/curl.h>

#include <string>

namespace unstack::platform {

// libcurl, opened the first time a collector is asked, so that a process with no collector set
// (the tool, the game on most runs) does not load libcurl and its TLS and directory libraries at
// start. The header gives the types only; every call goes through these pointers.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;

    // The library, opened and set up once (curl_global_init) by whichever thread comes first, and
    // kept for the process's life. Null when it cannot be opened or lacks a function, with `error`
    // saying which; every later call gives the same answer.
    static const CurlLibrary* Get(std::string& error);
    // Whether this process has opened it (for tests of who pays for it).
    static bool Loaded();
};

}  // namespace unstack::platform
