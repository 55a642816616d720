#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/sdk/Analytics.h"

namespace unstack::platform {

// The pieces of one delivered analytics event that every platform writes alike, so that a
// collector reads the desktop's and the browser's events the same way.
namespace EventRecord {

// 128 random bits in hex: two runs never share a session, so event ids never repeat across runs.
std::string NewSessionId();

// UTC with milliseconds, e.g. "2026-12-23T16:30:14.851Z".
std::string Timestamp(std::chrono::system_clock::time_point time);

// The parameters as a JSON array of {"name", "type" ("int", "bool", "text"), "value"}, in order.
nlohmann::ordered_json Parameters(const engine::AnalyticsParameters& parameters);

// JSON text in one line; texts that are not UTF-8 are mended rather than refused, so the event
// still counts.
std::string Dump(const nlohmann::ordered_json& json);

}  // namespace EventRecord

}  // namespace unstack::platform
