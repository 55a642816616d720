/*
 * Gives a test its own empty data folder and reads back what the analytics wrote there. The folder
 * is made before the test body and deleted after it, and OpenOk points a new analytics object at
 * it. The readers go to the delivery file on disk rather than to that object, so they also work
 * between two runs on one folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/EmbeddedAnalytics.h"

namespace unstack::platform::testing {

// A fresh data folder per test, and readers for what the analytics left in it.
class AnalyticsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests carry slashes in their names, such as
        // Cases/EmbeddedAnalyticsInterrupted. Left in, they would nest folders, and TearDown would
        // delete just the innermost.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = std::filesystem::temp_directory_path() /
               ("unstack-analytics-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Replaces whatever dataDir the caller set. A failed open is recorded without stopping the
    // test and returns null, so callers assert on the result before using it.
    std::unique_ptr<EmbeddedAnalytics> OpenOk(EmbeddedAnalytics::Options options = {}) {
        options.dataDir = dir_;
        std::string error;
        auto analytics = EmbeddedAnalytics::Open(std::move(options), error);
        EXPECT_TRUE(analytics) << error;
        return analytics;
    }

    std::filesystem::path DeliveryFile() const { return dir_ / EmbeddedAnalytics::kDeliveryFileName; }

    std::string ReadDelivery() const {
        std::ifstream in(DeliveryFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every line of the delivery file, parsed; a line that does not parse fails the test.
    std::vector<nlohmann::ordered_json> DeliveredLines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(DeliveryFile());
        std::string line;
        while (std::getline(in, line)) {
            auto json = nlohmann::ordered_json::parse(line, nullptr, false);
            EXPECT_FALSE(json.is_discarded()) << "not JSON: " << line;
            lines.push_back(std::move(json));
        }
        return lines;
    }

    std::vector<std::string> DeliveredIds() const {
        std::vector<std::string> ids;
        for (const auto& line : DeliveredLines()) ids.push_back(line.value("id", std::string()));
        return ids;
    }

    std::filesystem::path dir_;
};

}  // namespace unstack::platform::testing
