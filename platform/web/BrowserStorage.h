#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unstack::platform {

// The page's local storage: text by text key, kept by the browser for this site between visits.
// Every call is synchronous, so a value is on the browser's side when Set returns. Storage can be
// missing or refused (a private window, a full quota): Get then finds nothing, Set and Remove answer
// false.
class BrowserStorage {
public:
    static std::optional<std::string> Get(std::string_view key);
    static bool Set(std::string_view key, std::string_view value);
    static bool Remove(std::string_view key);
    // Every key that starts with `prefix`.
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
};

}  // namespace unstack::platform
