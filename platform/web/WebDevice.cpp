/*
 * Answers the engine's questions about the machine, and opens addresses, by crossing into the page
 * through small EM_JS functions. Text goes in as a pointer with a byte length, since a string_view
 * need not end in a NUL. Text comes back as a malloc'd UTF-8 copy, which the calling method copies
 * into a std::string and frees. The two functions that take an address or path catch exceptions on
 * the JavaScript side and answer 0, which becomes false or an empty string.
 */
#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"

#ifndef UNSTACK_APP_ID
#define UNSTACK_APP_ID "org.unstack.puzzle"
#endif
#ifndef UNSTACK_DEVELOPMENT_BUILD
// A build that does not define this counts as a development build.
#define UNSTACK_DEVELOPMENT_BUILD 1
#endif

namespace {

// clang-format off
EM_JS(int, unstack_open_url, (const char* url, int length), {
    try {
        // With noopener the call returns null even when the tab opens, so its result says nothing
        // and only an exception counts as a refusal.
        window.open(UTF8ToString(url, length), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, unstack_online, (), { return navigator.onLine ? 1 : 0; });

EM_JS(char*, unstack_site_page, (const char* path, int length), {
    try {
        return stringToNewUTF8(new URL(UTF8ToString(path, length), document.baseURI).href);
    } catch (e) {
        return 0;
    }
});

// The page's languages, one a line.
EM_JS(char*, unstack_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                    : [navigator.language || ""];
    const joined = list.join("\n");
    const size = lengthBytesUTF8(joined) + 1;
    const out = _malloc(size);
    stringToUTF8(joined, out, size);
    return out;
});
// clang-format on

}  // namespace

namespace unstack::platform {

bool WebDevice::IsOpenableAddress(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    // Schemes compare without regard to case, so "HTTPS:" passes as "https". A bare "mailto:"
    // fails below, having nothing after its colon.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    if (colon + 1 == url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool WebDevice::OpenUrl(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        engine::Log::Warning("Open URL refused: '" + std::string(url) +
                             "' is not an http, https or mailto address");
        return false;
    }
    if (unstack_open_url(url.data(), static_cast<int>(url.size())) == 0) {
        engine::Log::Warning("Open URL: the browser refused " + std::string(url));
        return false;
    }
    engine::Log::Info("Open URL: " + std::string(url));
    return true;
}

// The test for ".." is on the text, not on path segments, so a name like "a..b.html" is refused
// too.
std::string WebDevice::ShippedPageUrl(std::string_view contentPath) const {
    // Only a plain relative path: nothing that names a scheme, a host or the site's root.
    if (contentPath.empty() || contentPath.front() == '/' || contentPath.find(':') != std::string_view::npos ||
        contentPath.find("..") != std::string_view::npos || contentPath.find('\\') != std::string_view::npos)
        return {};
    char* resolved = unstack_site_page(contentPath.data(), static_cast<int>(contentPath.size()));
    if (resolved == nullptr) return {};
    std::string url(resolved);
    std::free(resolved);
    return url;
}

std::string WebDevice::ApplicationIdentifier() const {
    return UNSTACK_APP_ID;
}

bool WebDevice::IsNetworkReachable() const {
    return unstack_online() != 0;
}

std::vector<std::string> WebDevice::PreferredLanguages() const {
    std::vector<std::string> languages;
    char* text = unstack_languages();
    std::string all = text != nullptr ? text : "";
    std::free(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        // The last line has no newline after it, so a failed find is cut to the text's size. For
        // "en\nde" the ends are 2 and 5, then start becomes 6 and the loop stops; an empty text
        // gives no languages.
        const std::size_t end = std::min(all.find('\n', start), all.size());
        if (end > start) languages.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return languages;
}

bool WebDevice::IsDevelopmentBuild() const {
    return UNSTACK_DEVELOPMENT_BUILD != 0;
}

}  // namespace unstack::platform
