// The start-up builder as each host runs it: the headless game, the shell (without its renderer),
// and the builder itself on pieces a test brings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/boot/GameAssembly.h"
#include "app/player/HeadlessGame.h"
#include "app/shell/GameShell.h"
#include "engine/content/ContentSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStore.h"
#include "tests/support/FakeAnalytics.h"
#include "tests/support/FakeDevice.h"

namespace unstack::testing {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("unstack-assembly-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// Each host, with what it says in its own words.
struct Host {
    const char* name;
    // Starts on a data folder and a content folder; answers with the error ("" once started).
    std::function<std::string(const fs::path& dataDir, const fs::path& contentDir)> start;
    // How its error begins for content it cannot play.
    std::function<std::string(const fs::path& contentDir)> unplayable;
    // Whether it puts a watching viewer in where the ad settings leave ads to the player.
    bool standsInForTheAdViewer;
};

const std::vector<Host>& Hosts() {
    static const std::vector<Host> hosts = {
        {"headless",
         [](const fs::path& dataDir, const fs::path& contentDir) {
             std::string error;
             auto game = HeadlessGame::Start({dataDir, contentDir, 7, std::nullopt}, error);
             return game ? std::string() : error;
         },
         [](const fs::path& contentDir) {
             return "the content in " + contentDir.string() + " cannot be played:\n  ";
         },
         true},
        {"desktop shell",
         [](const fs::path& dataDir, const fs::path& contentDir) {
             GameShell::Options options;
             options.contentDir = contentDir;
             options.fontFile = UNSTACK_FONT_FILE;
             options.dataDir = dataDir;
             options.devices = false;
             options.randomSeed = 7;
             std::string error;
             auto shell = GameShell::Create(options, error);
             return shell ? std::string() : error;
         },
         [](const fs::path&) { return std::string("the content cannot be played:\n  "); }, false},
    };
    return hosts;
}

// The shipped content with its settings' ad section changed.
void CopyContentWithAds(const fs::path& to, const nlohmann::json& ads) {
    fs::copy(UNSTACK_CONTENT_DIR, to, fs::copy_options::recursive);
    std::ifstream in(to / platform::AdsSimulatorSettings::kFile);
    nlohmann::json settings = nlohmann::json::parse(in);
    in.close();
    settings[platform::AdsSimulatorSettings::kSection].update(ads);
    std::ofstream(to / platform::AdsSimulatorSettings::kFile) << settings.dump(2);
}

TEST(StartingAHost, AStoreThatCannotBeOpenedStopsEveryHostWithTheStoresOwnReason) {
    Folder folder("store");
    // A file where the data folder should be: no store can be made in it.
    const fs::path dataDir = folder.path / "data";
    std::ofstream(dataDir) << "not a folder";
    const auto opened = platform::SqliteStore::Open(platform::DataDirectory::StoreFile(dataDir));
    ASSERT_FALSE(opened);
    ASSERT_FALSE(opened.error.empty());
    for (const Host& host : Hosts()) {
        SCOPED_TRACE(host.name);
        EXPECT_EQ(host.start(dataDir, UNSTACK_CONTENT_DIR), opened.error);
    }
}

TEST(StartingAHost, ContentWithoutAConfigurationIsReportedByEachHostInItsOwnWords) {
    Folder folder("content");
    // The palette alone: the shell gets past its renderer's half, and the game finds no configuration.
    const fs::path contentDir = folder.path / "content";
    fs::create_directories(contentDir / "art");
    fs::copy_file(fs::path(UNSTACK_CONTENT_DIR) / "art" / "palette.json",
                  contentDir / "art" / "palette.json");
    for (std::size_t i = 0; i < Hosts().size(); ++i) {
        const Host& host = Hosts()[i];
        SCOPED_TRACE(host.name);
        const std::string error = host.start(folder.path / ("data-" + std::to_string(i)), contentDir);
        const std::string expected = host.unplayable(contentDir);
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        EXPECT_GT(error.size(), expected.size()) << "no reason given";
    }
}

// Nobody can close an ad in a terminal: the headless game puts a watching viewer in and says so,
// after the settings' own faults; a window leaves the ads to the player.
TEST(StartingAHost, OnlyTheHeadlessGameStandsInForAPlayerWhoCannotCloseAds) {
    Folder folder("ads");
    const fs::path contentDir = folder.path / "content";
    CopyContentWithAds(contentDir, {{"viewer", "player"}, {"unheard_of", 1}});
    const std::string standIn = "Ad network: no player to close ads here; the simulated viewer watches them";
    for (std::size_t i = 0; i < Hosts().size(); ++i) {
        const Host& host = Hosts()[i];
        SCOPED_TRACE(host.name);
        std::vector<engine::LogLine> lines;
        {
            engine::LogCapture log;
            ASSERT_EQ(host.start(folder.path / ("data-" + std::to_string(i)), contentDir), "");
            lines = log.Lines();
        }
        const auto fault = std::find_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
            return line.level == engine::LogLevel::Warning &&
                   line.text.find("unheard_of") != std::string::npos;
        });
        ASSERT_NE(fault, lines.end()) << "the settings' fault is not reported";
        const auto count = std::count_if(lines.begin(), lines.end(),
                                         [&](const engine::LogLine& line) { return line.text == standIn; });
        EXPECT_EQ(count, host.standsInForTheAdViewer ? 1 : 0);
        if (host.standsInForTheAdViewer) {
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const engine::LogLine& l) { return l.text == standIn; });
            EXPECT_LT(fault, line) << "the stand-in is announced before the fault it follows from";
            EXPECT_EQ(line->level, engine::LogLevel::Info);
        }
    }
}

// The desktop, the browser and the terminal have no push transport: no host asks for one, so a
// normal start says so in one plain line and logs no error.
TEST(StartingAHost, NoHostAsksForPushMessagingAndANormalStartLogsNoError) {
    Folder folder("push");
    for (std::size_t i = 0; i < Hosts().size(); ++i) {
        const Host& host = Hosts()[i];
        SCOPED_TRACE(host.name);
        engine::LogCapture log;
        ASSERT_EQ(host.start(folder.path / ("data-" + std::to_string(i)), UNSTACK_CONTENT_DIR), "");
        EXPECT_TRUE(log.Contains("No push messaging: the game receives no push messages", engine::LogLevel::Info));
        for (const auto& line : log.Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        }
    }
}

// What the builder makes and unmakes, in order, seen through pieces that note it.
using Notes = std::vector<std::string>;

class NotingStore final : public engine::KeyValueStore {
public:
    NotingStore(Notes& notes, std::string name, engine::KeyValueStore& inner)
        : notes_(notes), name_(std::move(name)), inner_(inner) {}
    NotingStore(Notes& notes, std::string name) : NotingStore(notes, std::move(name), own_) {}
    ~NotingStore() override { notes_.push_back(name_ + " gone"); }

    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
        return inner_.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) override { inner_.SetInt(key, value); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }

private:
    Notes& notes_;
    std::string name_;
    engine::MemoryStore own_;
    engine::KeyValueStore& inner_;
};

class NotingDevice final : public FakeDevice {
public:
    explicit NotingDevice(Notes& notes) : notes_(notes) {}
    ~NotingDevice() override { notes_.push_back("device gone"); }

private:
    Notes& notes_;
};

class NotingAnalytics final : public FakeAnalytics {
public:
    explicit NotingAnalytics(Notes& notes) : notes_(notes) {}
    ~NotingAnalytics() override { notes_.push_back("analytics gone"); }

private:
    Notes& notes_;
};

// Sits in a scene and notes when the game takes the scene down.
class SceneWatch final : public engine::Component {
public:
    explicit SceneWatch(Notes& notes) : notes_(notes) {}
    void OnDestroy() override { notes_.push_back("scene gone"); }

private:
    Notes& notes_;
};

TEST(GameAssembly, TheGameIsMadeAfterTheStoreAndDevicesAndGoesBeforeThem) {
    Notes notes;
    GameAssembly::Options options;
    options.content = std::make_unique<platform::DirectoryContentSource>(UNSTACK_CONTENT_DIR);
    options.store = std::make_shared<NotingStore>(notes, "store");
    options.wrapStore = [&notes](engine::KeyValueStore& store) -> std::unique_ptr<engine::KeyValueStore> {
        notes.push_back("store wrapped");
        return std::make_unique<NotingStore>(notes, "wrapper", store);
    };
    options.storeOpened = [&notes](engine::KeyValueStore&) { notes.push_back("store opened"); };
    options.devices = [&notes] {
        notes.push_back("devices made");
        GameAssembly::Devices devices;
        devices.device = std::make_unique<NotingDevice>(notes);
        devices.analytics = std::make_unique<NotingAnalytics>(notes);
        return devices;
    };
    options.seed = 7;
    options.ads = platform::AdsSimulatorSettings::Quiet();
    options.sceneLoaded = [&notes](engine::Scene& scene, engine::DiContainer&) {
        notes.push_back("scene loaded");
        scene.CreateNode("watch").AddComponent<SceneWatch>(notes);
    };
    std::vector<std::string> trace;
    options.trace = [&trace](const char* step) { trace.emplace_back(step); };
    std::string error;
    auto game = GameAssembly::Start(std::move(options), error);
    ASSERT_NE(game, nullptr) << error;
    game.reset();
    EXPECT_EQ(notes, (Notes{"store wrapped", "store opened", "devices made", "scene loaded", "scene gone",
                            "analytics gone", "device gone", "wrapper gone", "store gone"}));
    // No sounds were brought, so no step takes them.
    EXPECT_EQ(trace, (std::vector<std::string>{"game: store open", "game: devices open",
                                               "game: engine and services made",
                                               "game: content loaded, scene built"}));
}

}  // namespace
}  // namespace unstack::testing
