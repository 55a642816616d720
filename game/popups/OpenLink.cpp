/*
 * Turns a configured address into a URL and has the device open it, returning false with a log
 * line at whichever step fails. Other addresses go to the device unchanged; shipped pages are
 * looked up first.
 */
#include "game/popups/OpenLink.h"

#include "engine/core/Log.h"
#include "engine/sdk/Device.h"
#include "game/data/AppSettings.h"

namespace unstack {

bool OpenLink(engine::IDevice* device, const std::string& address, std::string_view who,
              std::string_view language) {
    const std::string prefix = std::string(who) + ": ";
    if (address.empty()) {
        engine::Log::Info(prefix + "no address is configured");
        return false;
    }
    if (device == nullptr) {
        engine::Log::Info(prefix + "nothing here can open " + address);
        return false;
    }
    std::string url = address;
    if (AppSettings::IsShippedPage(address)) {
        // The page in the player's language beside the English one, where the machine has it.
        if (language != "en") {
            // Cuts the 5 characters of ".html": "legal/privacy.html" with "zh" gives
            // "legal/privacy.zh.html".
            const std::string translated =
                address.substr(0, address.size() - 5) + "." + std::string(language) + ".html";
            url = device->ShippedPageUrl(translated);
        }
        // The url still equals the address for English and is empty when the translated page was
        // not found; both take the untranslated page.
        if (url == address || url.empty()) url = device->ShippedPageUrl(address);
        if (url.empty()) {
            engine::Log::Warning(prefix + "the page " + address + " is not on this machine");
            return false;
        }
    }
    if (!device->OpenUrl(url)) {
        engine::Log::Warning(prefix + "could not open " + url);
        return false;
    }
    return true;
}

}  // namespace unstack
