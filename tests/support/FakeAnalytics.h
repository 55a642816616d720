#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sdk/Analytics.h"

namespace unstack::testing {

// The analytics SDK as a test sees it: every event reported, in order, and after which of them
// the queue was sent.
class FakeAnalytics : public engine::IAnalytics {
public:
    struct Event {
        std::string name;
        engine::AnalyticsParameters parameters;
        // Whether a send came right after this event, before the next one was reported.
        bool sentAtOnce = false;

        // The value of a parameter by name; a test failure, and an empty text, when it is missing.
        engine::AnalyticsValue Find(std::string_view parameter) const {
            for (const auto& p : parameters) {
                if (p.name == parameter) return p.value;
            }
            ADD_FAILURE() << "the event " << name << " has no parameter " << parameter;
            return engine::AnalyticsValue("");
        }
    };
    std::vector<Event> events;
    std::size_t sends = 0;

    void ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) override {
        events.push_back({std::string(name), std::move(parameters)});
    }
    void SendEventsBuffer() override {
        ++sends;
        if (!events.empty()) events.back().sentAtOnce = true;
    }

    std::vector<const Event*> Named(std::string_view name) const {
        std::vector<const Event*> found;
        for (const auto& e : events) {
            if (e.name == name) found.push_back(&e);
        }
        return found;
    }
};

}  // namespace unstack::testing
