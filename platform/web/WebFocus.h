#pragma once

#include <functional>

namespace unstack::platform {

// The page's visibility as the application's focus: hidden (another tab, the home screen, a
// locked phone) loses it, shown again regains it. One at a time; it listens while it lives.
class WebFocus {
public:
    explicit WebFocus(std::function<void(bool hasFocus)> changed);
    ~WebFocus();
    WebFocus(const WebFocus&) = delete;
    WebFocus& operator=(const WebFocus&) = delete;

    static bool PageVisible();
    // What the page's listener calls.
    void Notify(bool visible);

private:
    std::function<void(bool)> changed_;
};

}  // namespace unstack::platform
