#pragma once

#include <string>

namespace unstack::platform {

// Hands a text to the player as a file the browser downloads (a blob behind a link the page
// clicks). False when the page refused it.
bool OfferDownload(const std::string& fileName, const std::string& text);

}  // namespace unstack::platform
