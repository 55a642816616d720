#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Texts cross as UTF-8 with their lengths, so a key or value may hold any byte but a lone NUL.
// Answers a malloc'd UTF-8 copy of the value, or null when there is none.
// clang-format off
EM_JS(char*, unstack_storage_get, (const char* key, int keyLength), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key, keyLength));
        if (value === null) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, unstack_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, unstack_storage_remove, (const char* key, int keyLength), {
    try {
        window.localStorage.removeItem(UTF8ToString(key, keyLength));
        return 1;
    } catch (e) {
        return 0;
    }
});

// A key may hold any character, so each is sent with its length in UTF-8 bytes before it:
// "<bytes>:<key><bytes>:<key>...".
EM_JS(char*, unstack_storage_keys, (const char* prefix, int prefixLength), {
    let joined = "";
    try {
        const wanted = UTF8ToString(prefix, prefixLength);
        const storage = window.localStorage;
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(wanted)) joined += lengthBytesUTF8(key) + ":" + key;
        }
    } catch (e) {
    }
    const size = lengthBytesUTF8(joined) + 1;
    const out = _malloc(size);
    stringToUTF8(joined, out, size);
    return out;
});
// clang-format on

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

namespace unstack::platform {

std::optional<std::string> BrowserStorage::Get(std::string_view key) {
    char* value = unstack_storage_get(key.data(), Length(key));
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

bool BrowserStorage::Set(std::string_view key, std::string_view value) {
    return unstack_storage_set(key.data(), Length(key), value.data(), Length(value)) != 0;
}

bool BrowserStorage::Remove(std::string_view key) {
    return unstack_storage_remove(key.data(), Length(key)) != 0;
}

std::vector<std::string> BrowserStorage::KeysWithPrefix(std::string_view prefix) {
    char* joined = unstack_storage_keys(prefix.data(), Length(prefix));
    const std::string text(joined);
    std::free(joined);
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t colon = text.find(':', at);
        if (colon == std::string::npos) break;
        const std::size_t length = std::strtoul(text.c_str() + at, nullptr, 10);
        if (colon + 1 + length > text.size()) break;
        keys.push_back(text.substr(colon + 1, length));
        at = colon + 1 + length;
    }
    return keys;
}

}  // namespace unstack::platform
