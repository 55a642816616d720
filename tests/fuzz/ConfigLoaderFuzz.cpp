// Feeds arbitrary text to the configuration loader as config.json, with a few fixed shape files
// beside it and one more taken from the input (after a line "---"). Beyond "no crash, no
// sanitizer report": every fault is one printable line naming the file, the result is usable
// exactly when no fault is fatal, and a usable configuration holds what the game relies on.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/content/ContentSource.h"
#include "engine/core/Log.h"
#include "game/core/GameLevel.h"
#include "game/core/LevelShapeReader.h"
#include "game/data/GameMeta.h"
#include "game/data/GameMetaLoader.h"

namespace {

using namespace unstack;

// Aborts in every build type, unlike assert, which NDEBUG removes. The fuzzer takes the abort as a
// finding.
void Check(bool condition) {
    if (!condition) std::abort();
}

// One line, no control character: the line a terminal shows is the line the loader wrote.
void CheckOneLine(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative without the cast and fail
        // the check, so UTF-8 text would be refused.
        const auto byte = static_cast<unsigned char>(c);
        Check(byte >= 0x20 && byte != 0x7F);
    }
}

void CheckPlayable(const GameLevel& level) {
    Check(level.Seconds >= 1);
    // Infinity is greater than zero, so the sign test alone would let it through.
    Check(std::isfinite(level.Scale) && level.Scale > 0.0f);
    const ShapeReadResult shape = level.ReadShape();
    Check(shape.Ok());
    Check(BuiltVoxelCount(shape.shape->voxels.size()) > 0);
}

void CheckUsable(const GameMeta& meta) {
    Check(!meta.InfinityLevelSettings.GameLevels.empty());
    for (const GameLevel& level : meta.InfinityLevelSettings.GameLevels) CheckPlayable(level);
    for (std::size_t i = 0; i < meta.GameLevels.size(); ++i) {
        Check(meta.GameLevels[i]->Seconds >= 1);
        // A level listed as unplayable may have a broken shape, though its Seconds are still
        // checked above. The set holds positions in GameLevels, hence the loop by index.
        if (meta.UnplayableGameLevels.count(i) == 0) CheckPlayable(*meta.GameLevels[i]);
    }
    Check(!meta.LevelThemes.empty());
    Check(!meta.StarsChests.empty());
    for (const auto& chest : meta.StarsChests) Check(chest->Stars >= 1 && chest->GetInstanceID() >= 1);
    for (ChestType type : kAllChestTypes) {
        bool found = false;
        for (const auto& chest : meta.ChestSettings) {
            if (chest->Type != type) continue;
            // Only the first entry of a type needs awards; a second one for the same type may be
            // empty.
            if (!found) Check(!chest->ChestAwards.empty());
            found = true;
        }
        Check(found);
    }
    Check(!meta.NotificationsTime.empty());
    // There may be more texts than times but not fewer, so each time has a text at its own index.
    Check(meta.NotificationsText.size() >= meta.NotificationsTime.size());
    for (const auto& time : meta.NotificationsTime) {
        Check(time->Day >= 0 && time->Hours >= 0 && time->Hours <= 23 && time->Minutes >= 0 &&
              time->Minutes <= 59);
    }
    for (std::int32_t value : {meta.StartCoins, meta.CoinsByAds, meta.CostOfRevive, meta.CostOfTime,
                               meta.CostOfBuyingHints, meta.CountOfBuyingHints, meta.AddTimeSec}) {
        Check(value >= 0);
    }
    Check(std::isfinite(meta.inGameInterstitialDelay) && meta.inGameInterstitialDelay >= 0.0f);
}

// A full 2 x 2 x 2 block. The bits of i are the coordinates: 5 is binary 101, so x = 1, y = 0, z =
// 1. The dimension holds the highest index on an axis, not the count, so it is 1.
std::string CubeShape() {
    std::string voxels;
    for (int i = 0; i < 8; ++i) {
        voxels += (i == 0 ? "" : ",") + std::string("{\"id\":") + std::to_string(i) +
                  ",\"x\":" + std::to_string(i >> 2 & 1) + ",\"y\":" + std::to_string(i >> 1 & 1) +
                  ",\"z\":" + std::to_string(i & 1) + "}";
    }
    return R"({"dimension":[{"width":1,"height":1,"depth":1}],"voxels":[)" + voxels + "]}";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](const engine::LogLine&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    static const std::string kCube = CubeShape();
    engine::MemoryContentSource content;
    content.Add("levels/cube.json", kCube);
    // Leaves out height, depth and some voxel keys, so the reader meets absent fields in otherwise
    // valid JSON.
    content.Add("levels/odd.json", R"({"dimension":[{"width":2}],"voxels":[{"x":0},{"x":1},{"x":2}]})");
    content.Add("levels/empty.json", R"({"dimension":[{}],"voxels":[]})");
    content.Add("levels/broken.json", R"({"dimension":[{"width":1}],"voxels":[)");
    // Only the first separator counts, and it needs a line break before it. Without one, find
    // gives npos and substr(0, npos) takes the whole input as the configuration.
    const std::size_t split = input.find("\n---\n");
    content.Add("config.json", input.substr(0, split));
    // The separator is five bytes long, so split + 5 is at most the input's size and substr cannot
    // throw.
    if (split != std::string::npos) content.Add("levels/fuzz.json", input.substr(split + 5));

    const GameMetaLoadResult result = GameMetaLoader::Load(content);
    bool fatal = false;
    for (const GameMetaLoadError& error : result.Errors) {
        Check(error.Message.rfind("config.json: ", 0) == 0);
        CheckOneLine(error.Message);
        fatal = fatal || error.Fatal;
    }
    // Faults that are not fatal may come with a usable result.
    Check(result.Usable() == !fatal);
    if (result.Usable()) CheckUsable(*result.Meta);
    return 0;
}
