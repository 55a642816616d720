/*
 * Wraps the text in a blob and clicks a temporary link to it; true means only that the page raised
 * no exception, not that a file was saved.
 */
#include "platform/web/WebDownload.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, unstack_offer_download, (const char* name, const char* text, int length), {
    try {
        const blob = new Blob([UTF8ToString(text, length)], {type: "text/plain"});
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The browser may still be fetching the blob after click returns, so its URL is released
        // ten seconds later.
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

namespace unstack::platform {

bool OfferDownload(const std::string& fileName, const std::string& text) {
    return unstack_offer_download(fileName.c_str(), text.data(), static_cast<int>(text.size())) != 0;
}

}  // namespace unstack::platform
