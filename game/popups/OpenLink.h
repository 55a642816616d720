#pragma once

#include <string>
#include <string_view>

namespace unstack::engine {
class IDevice;
}

namespace unstack {

// Opens a link the settings give: a web address as it is, a page that ships in the content
// ("legal/privacy.html") where this machine keeps it, in the player's language where the content
// has it ("legal/privacy.zh.html"; `language` is the text table's code, "en" the pages' own).
// `who` starts each log line. A link that leads nowhere says so; one the machine fails to open is
// a warning. True when it was opened.
bool OpenLink(engine::IDevice* device, const std::string& address, std::string_view who,
              std::string_view language = "en");

}  // namespace unstack
