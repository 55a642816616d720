/*
 * Turns one JSON text into a GameMeta and a list of one-line errors, reading on after a fault
 * wherever it can so that one run shows many faults. Load builds a Reader for a single use; its
 * Run first parses the members into the record and then checks the finished record for what the
 * game cannot do without. The Read helpers share a convention: an absent member is silent and
 * keeps its default, a bad one is reported and keeps it too. Errors are appended to one list, and
 * the faults of mistyped lists are remembered by index so that the later check can raise them to
 * fatal. One fatal error is enough to withhold the record and return only the errors.
 */
#include "game/data/GameMetaLoader.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/content/ContentText.h"
#include "game/core/LevelShapeReader.h"

namespace unstack {
namespace {

using Json = nlohmann::json;

// Also serves as the "no upper limit" mark in ReadInt, which picks its wording by comparing `max`
// with it.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

std::string Quoted(std::string_view text) {
    return engine::QuoteForLine(text);
}

// Numbers are shown as written; other values by kind only, since a string may hold anything.
std::string Found(const Json& value) {
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::string(value.type_name());
}

// An empty parent stands for the root object, so root members get no leading dot: "" and
// "StartCoins" give StartCoins, while "ChestSettings[2]" and "Type" give ChestSettings[2].Type.
// These strings are also the keys of listFaults_, so their form must match the member names passed
// in Check.
std::string Member(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

// The index counts from zero, as in the array: the third entry of StarsChests is StarsChests[2].
std::string Element(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// Adds a plain "s" for every count but one (0 voxels, 1 voxel, 2 voxels), so it suits only nouns
// with a regular plural.
std::string Count(std::size_t n, std::string_view noun) {
    return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

// Gives a value only for a JSON integer that fits 32 bits. A number written with a fraction or
// exponent is stored as floating point and yields nothing, so 5.0 is refused like 5.5.
std::optional<std::int32_t> AsInt32(const Json& value) {
    // The unsigned test must come first, because is_number_integer is true for unsigned values as
    // well. Read as int64, 18446744073709551615 would become -1 and pass the range test below;
    // compared as unsigned it is refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kIntMax)) return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= kIntMax)
            return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

// Absent has not been reported by the helper, Bad has. A caller that requires the member therefore
// adds its own error on Absent only, and no fault is listed twice.
enum class Read { Absent, Ok, Bad };

// One pass over config.json. Members are read in the declaration order of GameMeta, so the
// errors come out in the order of the file's natural layout.
class Reader {
public:
    // Keeps a reference to `content`, so the source must outlive the reader. The path is copied
    // twice: unescaped for reading the file, escaped for the messages.
    Reader(const engine::ContentSource& content, std::string_view file)
        : content_(content), path_(file), file_(engine::EscapeForLine(file)) {}

    // Meant for one call per reader: the errors are moved out at the end and the other bookkeeping
    // is not reset. A usable result can still carry errors, namely those that are not fatal.
    GameMetaLoadResult Run() {
        auto meta = std::make_shared<GameMeta>();
        // Check is skipped when there was no root object to read, since an untouched record would
        // add follow-on errors about each empty list.
        if (Parse(*meta)) Check(*meta);
        GameMetaLoadResult result;
        // Must come after Check, which can still turn an earlier error fatal.
        if (!fatal_) result.Meta = std::move(meta);
        result.Errors = std::move(errors_);
        return result;
    }

private:
    // --- reporting -------------------------------------------------------------------------

    void Report(const std::string& member, const std::string& reason, bool fatal = false) {
        // An empty `member` means the file as a whole, so the reason follows the file name
        // directly. Errors are only ever appended, which keeps the indexes stored in listFaults_
        // valid.
        errors_.push_back({file_ + ": " + (member.empty() ? reason : member + ": " + reason), fatal});
        fatal_ = fatal_ || fatal;
    }

    // An unknown member is only reported; the readers look members up by name, so it has no effect
    // on the record. nlohmann::json keeps names sorted, so within one object these errors come out
    // in name order.
    void CheckMembers(const Json& object, const std::string& path,
                      std::initializer_list<std::string_view> known) {
        for (const auto& [name, value] : object.items()) {
            bool isKnown = false;
            for (std::string_view k : known) isKnown = isKnown || k == name;
            // The name is the file's own text: shown escaped, so the fault stays one line.
            if (!isKnown) Report(Member(path, engine::EscapeForLine(name)), "unknown member");
        }
    }

    // --- typed members ---------------------------------------------------------------------

    // Reads an integer within [min, max]; a fault leaves `out` as it was.
    Read ReadInt(const Json& object, const std::string& path, const char* name, std::int32_t& out,
                 std::int32_t min = 0, std::int32_t max = kIntMax) {
        const auto it = object.find(name);
        if (it == object.end()) return Read::Absent;
        const std::string member = Member(path, name);
        const std::optional<std::int32_t> value = AsInt32(*it);
        // Covers 1.5 and 3000000000 as well as a string or null, which is why the message asks for
        // a 32-bit integer and not just for a number.
        if (!value) {
            Report(member, "must be a 32-bit integer (found " + Found(*it) + ")");
            return Read::Bad;
        }
        if (*value < min || *value > max) {
            // The wording follows the limits the caller set. The defaults give "must not be
            // negative", a minimum of 1 alone gives "must be at least 1", and 0 with 23 gives
            // "must be within 0..23 (found 24)" for an hour of 24.
            if (min == 0 && max == kIntMax) {
                Report(member, "must not be negative (found " + std::to_string(*value) + ")");
            } else if (max == kIntMax) {
                Report(member,
                       "must be at least " + std::to_string(min) + " (found " + std::to_string(*value) + ")");
            } else {
                Report(member, "must be within " + std::to_string(min) + ".." + std::to_string(max) +
                                   " (found " + std::to_string(*value) + ")");
            }
            return Read::Bad;
        }
        out = *value;
        return Read::Ok;
    }

    // Reads a finite number, at least `min` (or above it when `minExcluded`).
    void ReadFloat(const Json& object, const std::string& path, const char* name, float& out, float min,
                   bool minExcluded) {
        const auto it = object.find(name);
        if (it == object.end()) return;
        const std::string member = Member(path, name);
        if (!it->is_number()) {
            Report(member, "must be a number (found " + Found(*it) + ")");
            return;
        }
        // Read as double first, so the value can be held against the largest float before it is
        // narrowed: 1e39 is a valid double but is refused here.
        const auto value = it->get<double>();
        // Scale is read with `minExcluded`, so 0 is refused; inGameInterstitialDelay is read
        // without it, so 0 is accepted. The negated comparisons make a NaN count as too small,
        // since every ordered comparison with NaN is false.
        const bool tooSmall = minExcluded ? !(value > min) : !(value >= min);
        if (!std::isfinite(value) || value > std::numeric_limits<float>::max() || tooSmall) {
            Report(member, std::string(minExcluded ? "must be greater than " : "must not be less than ") +
                               Json(min).dump() + " (found " + it->dump() + ")");
            return;
        }
        out = static_cast<float>(value);
    }

    // Only the JSON literals count: 0, 1 and "true" are reported and leave `out` as it was.
    void ReadBool(const Json& object, const std::string& path, const char* name, bool& out) {
        const auto it = object.find(name);
        if (it == object.end()) return;
        if (!it->is_boolean()) {
            Report(Member(path, name), "must be true or false (found " + Found(*it) + ")");
            return;
        }
        out = it->get<bool>();
    }

    // An empty string is Ok here; whether it makes sense is left to the caller.
    Read ReadString(const Json& object, const std::string& path, const char* name, std::string& out) {
        const auto it = object.find(name);
        if (it == object.end()) return Read::Absent;
        if (!it->is_string()) {
            Report(Member(path, name), "must be a string (found " + Found(*it) + ")");
            return Read::Bad;
        }
        out = it->get<std::string>();
        return Read::Ok;
    }

    // Only the name is stored and nothing looks the sprite up here. The result is dropped because
    // an absent and a bad name both leave the default in place.
    void ReadSprite(const Json& object, const std::string& path, const char* name, engine::Sprite& out) {
        ReadString(object, path, name, out.name);
    }

    // An enumeration by member name or by number.
    template <class E, std::size_t N>
    Read ReadEnum(const Json& object, const std::string& path, const char* name, E& out,
                  const E (&values)[N]) {
        const auto it = object.find(name);
        if (it == object.end()) return Read::Absent;
        // A string is compared with the names only and a number with the values only, so the
        // string "1" never stands for the entry numbered 1. Names must match ToString exactly,
        // including case.
        for (E value : values) {
            const bool byName = it->is_string() && it->get<std::string>() == ToString(value);
            const std::optional<std::int32_t> number = it->is_string() ? std::nullopt : AsInt32(*it);
            if (byName || (number && *number == static_cast<std::int32_t>(value))) {
                out = value;
                return Read::Ok;
            }
        }
        std::string names;
        // Built from `values`, the same array that is matched against, so the message names just
        // what this member accepts.
        for (E value : values) names += (names.empty() ? "" : ", ") + Quoted(ToString(value));
        std::string found = Found(*it);
        if (it->is_string()) {
            const auto text = it->get<std::string>();
            // A string of more than 40 bytes is replaced by its length, which keeps the error line
            // short whatever the file holds.
            found = text.size() <= 40 ? Quoted(text)
                                      : "a string of " + std::to_string(text.size()) + " characters";
        }
        Report(Member(path, name), "must be one of " + names + " (found " + found + ")");
        return Read::Bad;
    }

    // The array under `name`, or null when absent or not an array (reported).
    const Json* Array(const Json& object, const std::string& path, const char* name) {
        const auto it = object.find(name);
        if (it == object.end()) return nullptr;
        if (!it->is_array()) {
            // The index is taken before Report appends, so it is that of the error about to be
            // added: with three errors so far it stores 3, and the fault lands in errors_[3].
            // Swapping the two lines would make RequireNonEmpty raise the wrong entry or run past
            // the end.
            listFaults_[Member(path, name)] = errors_.size();
            Report(Member(path, name), "must be an array (found " + Found(*it) + ")");
            return nullptr;
        }
        // Points into the parsed document, which is a local of Parse; the pointer must not be kept
        // beyond that call.
        return &*it;
    }

    // Reports the fault itself, so callers only have to skip the value.
    bool IsObject(const Json& value, const std::string& path) {
        if (value.is_object()) return true;
        Report(path, "must be an object (found " + Found(value) + ")");
        return false;
    }

    // --- records ---------------------------------------------------------------------------

    bool Parse(GameMeta& meta) {
        const engine::ContentRead text = content_.ReadBounded(path_, GameMetaLoader::kMaxTextBytes);
        if (!text.text) {
            Report({}, text.fault, true);
            return false;
        }
        const engine::JsonParse parsed = engine::ParseJson(*text.text);
        if (!parsed.Ok()) {
            Report({}, parsed.fault, true);
            return false;
        }
        const Json& root = parsed.value;
        if (!root.is_object()) {
            Report({}, "must be a JSON object (found " + Found(root) + ")", true);
            return false;
        }
        // Has to name every root member read below. One that is read but not listed would still
        // take effect, yet be reported as unknown.
        CheckMembers(root, {},
                     {"StartHintsValue",
                      "StartShuffleValue",
                      "GameLevels",
                      "InfinityLevelSettings",
                      "LevelThemes",
                      "StarsChests",
                      "ChestSettings",
                      "StartCoins",
                      "CoinsByAds",
                      "CountOfBuyingHints",
                      "CostOfBuyingHints",
                      "CostOfRevive",
                      "CostOfTime",
                      "AddTimeSec",
                      "InterstitialTimeOut",
                      "RewardedTimeOut",
                      "StartInterstitialLevel",
                      "inGameInterstitialDelay",
                      "inGameInterstitialSplashTime",
                      "NotificationsText",
                      "NotificationsTime",
                      "TimedLevels",
                      "FirstTimedLevel",
                      "InGameInterstitialEnabled"});

        ReadInt(root, {}, "StartHintsValue", meta.StartHintsValue);
        ReadInt(root, {}, "StartShuffleValue", meta.StartShuffleValue);
        ReadGameLevels(root, meta);
        ReadPool(root, meta);
        ReadThemes(root, meta);
        ReadStarsChests(root, meta);
        ReadChests(root, meta);
        ReadInt(root, {}, "StartCoins", meta.StartCoins);
        ReadInt(root, {}, "CoinsByAds", meta.CoinsByAds);
        ReadInt(root, {}, "CountOfBuyingHints", meta.CountOfBuyingHints);
        ReadInt(root, {}, "CostOfBuyingHints", meta.CostOfBuyingHints);
        ReadInt(root, {}, "CostOfRevive", meta.CostOfRevive);
        ReadInt(root, {}, "CostOfTime", meta.CostOfTime);
        ReadInt(root, {}, "AddTimeSec", meta.AddTimeSec);
        ReadInt(root, {}, "InterstitialTimeOut", meta.InterstitialTimeOut);
        ReadInt(root, {}, "RewardedTimeOut", meta.RewardedTimeOut);
        ReadInt(root, {}, "StartInterstitialLevel", meta.StartInterstitialLevel);
        ReadFloat(root, {}, "inGameInterstitialDelay", meta.inGameInterstitialDelay, 0.0f, false);
        ReadInt(root, {}, "inGameInterstitialSplashTime", meta.inGameInterstitialSplashTime);
        ReadNotificationTexts(root, meta);
        ReadNotificationTimes(root, meta);
        ReadBool(root, {}, "TimedLevels", meta.TimedLevels);
        ReadInt(root, {}, "FirstTimedLevel", meta.FirstTimedLevel);
        ReadBool(root, {}, "InGameInterstitialEnabled", meta.InGameInterstitialEnabled);
        return true;
    }

    // Fills `level` from its record and reads its shape; false when the shape cannot be built.
    bool ReadLevel(const Json& value, const std::string& path, GameLevel& level) {
        if (!IsObject(value, path)) return false;
        CheckMembers(value, path, {"Scale", "Seconds", "ObjectsCount", "CubesSets", "LevelShape"});
        ReadFloat(value, path, "Scale", level.Scale, 0.0f, true);
        ReadSeconds(value, path, level);
        ReadInt(value, path, "ObjectsCount", level.ObjectsCount);
        ReadSpritesSets(value, path, level.CubesSets);
        return ReadShape(value, path, level);
    }

    // A time budget below one second would end the level the moment it starts.
    void ReadSeconds(const Json& value, const std::string& path, GameLevel& level) {
        const Read read = ReadInt(value, path, "Seconds", level.Seconds, 1);
        if (read == Read::Absent) Report(Member(path, "Seconds"), "missing; every level needs a time budget");
        // Covers a missing value as well as a refused one, since ReadInt leaves the field
        // untouched in both cases. Seconds of 0, -5 or "90" all end as kFallbackLevelSeconds.
        if (read != Read::Ok) level.Seconds = GameMetaLoader::kFallbackLevelSeconds;
    }

    // A set is left out only when its entry is not an object; a bad Name or a missing sprite list
    // is no reason to drop it. Sprites that are not strings are skipped and the later ones move
    // up: ["a", 5, "b"] gives a and b, and the error names Sprites[1].
    void ReadSpritesSets(const Json& level, const std::string& path, std::vector<CubeSpritesSet>& out) {
        const std::string listPath = Member(path, "CubesSets");
        const Json* list = Array(level, path, "CubesSets");
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string entryPath = Element(listPath, i);
            if (!IsObject(entry, entryPath)) continue;
            CheckMembers(entry, entryPath, {"Name", "Sprites"});
            CubeSpritesSet set;
            ReadString(entry, entryPath, "Name", set.Name);
            if (const Json* sprites = Array(entry, entryPath, "Sprites")) {
                for (std::size_t s = 0; s < sprites->size(); ++s) {
                    const Json& sprite = (*sprites)[s];
                    if (sprite.is_string()) {
                        set.Sprites.push_back({sprite.get<std::string>()});
                    } else {
                        Report(Element(Member(entryPath, "Sprites"), s),
                               "must be a string (found " + Found(sprite) + ")");
                    }
                }
            }
            out.push_back(std::move(set));
        }
    }

    // Each step needs the one before it: the path, its check, the text, the parse, the voxel
    // count. The first failure that rules the level out ends the work, so one entry gets one such
    // error. The level keeps the text; the parsed shape serves only to judge it and is then
    // dropped.
    bool ReadShape(const Json& level, const std::string& path, GameLevel& out) {
        const std::string member = Member(path, "LevelShape");
        std::string shapePath;
        const Read read = ReadString(level, path, "LevelShape", shapePath);
        if (read == Read::Absent) Report(member, "missing; every level needs a shape file");
        if (read != Read::Ok) return false;
        // The path comes from the configuration text, so it has to pass this test before it is
        // handed to the content source.
        if (!engine::ContentSource::IsSafePath(shapePath)) {
            Report(member, "must be a relative path inside the content (found " + Quoted(shapePath) + ")");
            return false;
        }
        engine::ContentRead text = content_.ReadBounded(shapePath, LevelShapeReader::kMaxTextBytes);
        if (!text.text) {
            Report(member, Quoted(shapePath) + (text.fault == engine::ContentSource::kMissing
                                                    ? " is missing or cannot be read"
                                                    : ": " + text.fault));
            return false;
        }
        // The text is moved into the level, so `text` must not be used after this line; the parse
        // below reads the level's own copy.
        out.LevelShape = {shapePath, std::move(*text.text)};
        const ShapeReadResult shape = LevelShapeReader::Read(out.LevelShape);
        if (!shape.Ok()) {
            Report(member, shape.error);
            return false;
        }
        const std::size_t voxels = shape.shape->voxels.size();
        // This test must come before the one for odd counts. A single voxel fails both, and the
        // second would let the level through as playable.
        if (BuiltVoxelCount(voxels) == 0) {
            // No cube would be built, so the level could never be won.
            Report(member, Quoted(shapePath) + " has " + Count(voxels, "voxel") +
                               "; a level needs at least one pair of cubes to clear");
            return false;
        }
        // With 7 voxels six are built, so the level is reported and kept.
        if (BuiltVoxelCount(voxels) != voxels) {
            // Still playable: the grid builder leaves the last voxel out.
            Report(member, Quoted(shapePath) + " has " + std::to_string(voxels) +
                               " voxels; cubes are built in pairs, so the count must be even");
        }
        return true;
    }

    void ReadGameLevels(const Json& root, GameMeta& meta) {
        const Json* list = Array(root, {}, "GameLevels");
        if (list == nullptr) return;
        // Each entry adds exactly one level, so an index means the same in the file, in
        // meta.GameLevels and in UnplayableGameLevels.
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto level = std::make_shared<GameLevel>();
            // A broken entry keeps its place, so the later levels keep their numbers.
            if (!ReadLevel((*list)[i], Element("GameLevels", i), *level)) meta.UnplayableGameLevels.insert(i);
            meta.GameLevels.push_back(std::move(level));
        }
    }

    void ReadPool(const Json& root, GameMeta& meta) {
        const auto it = root.find("InfinityLevelSettings");
        if (it == root.end()) return;
        // When the parent itself has the wrong type, the Array call below is never reached, so the
        // fault is noted here under the key that Check looks up. Without it, Check would add a
        // second error about the empty pool. As in Array, the index is taken before the report.
        if (!it->is_object()) listFaults_["InfinityLevelSettings.GameLevels"] = errors_.size();
        if (!IsObject(*it, "InfinityLevelSettings")) return;
        CheckMembers(*it, "InfinityLevelSettings", {"GameLevels"});
        const Json* list = Array(*it, "InfinityLevelSettings", "GameLevels");
        if (list == nullptr) return;
        // Once an entry is dropped, positions in the pool no longer match the file; the errors
        // keep the index from the file.
        for (std::size_t i = 0; i < list->size(); ++i) {
            GameLevel level;
            // A broken entry is left out: a pool draw must always give a level that can be built.
            if (ReadLevel((*list)[i], Element("InfinityLevelSettings.GameLevels", i), level)) {
                meta.InfinityLevelSettings.GameLevels.push_back(std::move(level));
            }
        }
    }

    void ReadThemes(const Json& root, GameMeta& meta) {
        const Json* list = Array(root, {}, "LevelThemes");
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = Element("LevelThemes", i);
            if (!IsObject((*list)[i], path)) continue;
            CheckMembers((*list)[i], path, {"CubeMaterial", "BgTexturePath"});
            // Any object makes a theme, with missing or bad names left at their defaults. The list
            // is therefore empty in Check only when no entry was an object.
            auto theme = std::make_shared<LevelThemeSettings>();
            ReadString((*list)[i], path, "CubeMaterial", theme->CubeMaterial.name);
            ReadSprite((*list)[i], path, "BgTexturePath", theme->BgTexturePath);
            meta.LevelThemes.push_back(std::move(theme));
        }
    }

    void ReadStarsChests(const Json& root, GameMeta& meta) {
        const Json* list = Array(root, {}, "StarsChests");
        if (list == nullptr) return;
        // Maps each accepted Id to its index in the file, so that a duplicate can name the record
        // holding it. With Ids 4, 7, 4 the first wins, and the third is reported as already the Id
        // of StarsChests[0].
        std::map<std::int32_t, std::size_t> usedIds;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string path = Element("StarsChests", i);
            if (!IsObject(entry, path)) continue;
            CheckMembers(entry, path, {"Id", "Stars"});
            // A record without a valid identity or size is left out: no default would be right.
            std::int32_t id = 0;
            std::int32_t stars = 0;
            const Read idRead = ReadInt(entry, path, "Id", id, 1);
            if (idRead == Read::Absent)
                Report(Member(path, "Id"), "missing; every stars chest needs a positive Id");
            // Read before the Id result is judged, so a record with both members wrong gets both
            // errors in one run.
            const Read starsRead = ReadInt(entry, path, "Stars", stars, 1);
            if (starsRead == Read::Absent) Report(Member(path, "Stars"), "missing");
            if (idRead != Read::Ok || starsRead != Read::Ok) continue;
            if (const auto used = usedIds.find(id); used != usedIds.end()) {
                Report(Member(path, "Id"),
                       std::to_string(id) + " is already the Id of " + Element("StarsChests", used->second));
                continue;
            }
            // Only kept records enter the map: an Id on a record dropped for its Stars stays free
            // for a later one.
            usedIds.emplace(id, i);
            meta.StarsChests.push_back(std::make_shared<StarsChestSettings>(id, stars));
        }
    }

    // Tells whether the prize may be kept. An absent Type is accepted and leaves the default kind;
    // only a Type that is present but not recognised refuses it. A bad Count or Icon is reported
    // and the prize stays.
    bool ReadAward(const Json& value, const std::string& path, ChestAward& out) {
        if (!IsObject(value, path)) return false;
        CheckMembers(value, path, {"Type", "Count", "Icon"});
        static constexpr ChestAwardType kTypes[] = {ChestAwardType::HINT, ChestAwardType::COINS};
        // A prize of unknown kind is left out rather than handed out as hints.
        const bool known = ReadEnum(value, path, "Type", out.Type, kTypes) != Read::Bad;
        ReadInt(value, path, "Count", out.Count);
        ReadSprite(value, path, "Icon", out.Icon);
        return known;
    }

    void ReadChests(const Json& root, GameMeta& meta) {
        const Json* list = Array(root, {}, "ChestSettings");
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string path = Element("ChestSettings", i);
            if (!IsObject(entry, path)) continue;
            CheckMembers(entry, path, {"Type", "OpenedChest", "ClosedChest", "ChestAwards", "FirstAward"});
            // A record without a Type keeps the default kind of this new object, just as an award
            // does.
            auto chest = std::make_shared<ChestSettings>();
            // A record of unknown kind is left out: taken as the default kind it would shadow or
            // stand in for the record the content meant.
            if (ReadEnum(entry, path, "Type", chest->Type, kAllChestTypes) == Read::Bad) continue;
            ReadSprite(entry, path, "OpenedChest", chest->OpenedChest);
            ReadSprite(entry, path, "ClosedChest", chest->ClosedChest);
            const std::string awardsPath = Member(path, "ChestAwards");
            if (const Json* awards = Array(entry, path, "ChestAwards")) {
                for (std::size_t a = 0; a < awards->size(); ++a) {
                    ChestAward award;
                    if (ReadAward((*awards)[a], Element(awardsPath, a), award))
                        chest->ChestAwards.push_back(award);
                }
            }
            // Optional: when it is absent or refused, the chest keeps its default FirstAward, and
            // Check does not ask for one.
            if (const auto first = entry.find("FirstAward"); first != entry.end()) {
                ChestAward award;
                if (ReadAward(*first, Member(path, "FirstAward"), award)) chest->FirstAward = award;
            }
            meta.ChestSettings.push_back(std::move(chest));
            // Must stay paired with the push above, so that chestIndexes_[r] is the file index of
            // meta.ChestSettings[r]. If the second of three records is dropped, positions 0 and 1
            // map to file indexes 0 and 2.
            chestIndexes_.push_back(i);
        }
    }

    // An entry that is not an object is dropped, which moves the later texts up and lowers the
    // count that Check compares with the times. A bad Title or Text keeps the entry with its
    // default.
    void ReadNotificationTexts(const Json& root, GameMeta& meta) {
        const Json* list = Array(root, {}, "NotificationsText");
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = Element("NotificationsText", i);
            if (!IsObject((*list)[i], path)) continue;
            CheckMembers((*list)[i], path, {"Title", "Text"});
            auto text = std::make_shared<NotificationTextSettings>();
            ReadString((*list)[i], path, "Title", text->Title);
            ReadString((*list)[i], path, "Text", text->Text);
            meta.NotificationsText.push_back(std::move(text));
        }
    }

    void ReadNotificationTimes(const Json& root, GameMeta& meta) {
        const Json* list = Array(root, {}, "NotificationsTime");
        if (list == nullptr) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = Element("NotificationsTime", i);
            if (!IsObject((*list)[i], path)) continue;
            CheckMembers((*list)[i], path, {"Day", "Hours", "Minutes"});
            auto time = std::make_shared<NotificationTimeSettings>();
            // Day has no upper limit, unlike the two members after it. A value out of range keeps
            // the field's default, and the entry still counts as a notification time.
            ReadInt((*list)[i], path, "Day", time->Day);
            ReadInt((*list)[i], path, "Hours", time->Hours, 0, 23);
            ReadInt((*list)[i], path, "Minutes", time->Minutes, 0, 59);
            meta.NotificationsTime.push_back(std::move(time));
        }
    }

    // --- what the rest of the game relies on -------------------------------------------------

    // A list that falls short of what the game needs (empty, when `empty`). When its member was
    // already reported as being of the wrong type, that error says it all and becomes fatal,
    // rather than a second line about the same fault.
    void RequireNonEmpty(bool empty, const std::string& member, const std::string& reason) {
        if (!empty) return;
        // Found by the exact path under which Array noted it, such as
        // ChestSettings[2].ChestAwards, so `member` must use the index in the file.
        if (const auto fault = listFaults_.find(member); fault != listFaults_.end()) {
            errors_[fault->second].Fatal = true;
            // Set by hand because this path does not go through Report; otherwise Run would hand
            // out a record with a fatal error beside it.
            fatal_ = true;
            return;
        }
        Report(member, reason, true);
    }

    // Judges the record as it was read and not the file: three authored stars chests that were all
    // dropped count as none. Everything found here is fatal except a second record for the same
    // chest kind.
    void Check(const GameMeta& meta) {
        RequireNonEmpty(meta.InfinityLevelSettings.GameLevels.empty(), "InfinityLevelSettings.GameLevels",
                        "no playable level in the pool; every level past the authored list is drawn from it");
        RequireNonEmpty(meta.LevelThemes.empty(), "LevelThemes", "at least one theme is required");
        RequireNonEmpty(meta.StarsChests.empty(), "StarsChests", "at least one stars chest is required");

        for (ChestType type : kAllChestTypes) {
            // Position in meta.ChestSettings of the first record of this kind, which is the one
            // that counts. Later ones are reported and their prize lists are not checked. It goes
            // through chestIndexes_ before it is shown.
            std::optional<std::size_t> used;
            for (std::size_t r = 0; r < meta.ChestSettings.size(); ++r) {
                if (meta.ChestSettings[r]->Type != type) continue;
                const std::string path = Element("ChestSettings", chestIndexes_[r]);
                if (!used) {
                    used = r;
                    RequireNonEmpty(meta.ChestSettings[r]->ChestAwards.empty(), Member(path, "ChestAwards"),
                                    "empty");
                } else {
                    Report(path, "a second record for " + std::string(ToString(type)) + "; only " +
                                     Element("ChestSettings", chestIndexes_[*used]) + " is used");
                }
            }
            // If ChestSettings was not an array, every kind ends up here, and each call marks the
            // same earlier error fatal instead of adding a line per kind.
            if (!used) RequireNonEmpty(true, "ChestSettings", "no record for " + std::string(ToString(type)));
        }

        RequireNonEmpty(meta.NotificationsTime.empty(), "NotificationsTime",
                        "at least one notification time is required");
        if (!meta.NotificationsTime.empty() &&
            meta.NotificationsText.size() < meta.NotificationsTime.size()) {
            // Three times and two texts give "2 texts for 3 notification times". More texts than
            // times pass without an error.
            RequireNonEmpty(true, "NotificationsText",
                            Count(meta.NotificationsText.size(), "text") + " for " +
                                Count(meta.NotificationsTime.size(), "notification time") +
                                "; every time needs a text of its own");
        }
    }

    // Not owned. Used for the configuration and again for each shape file while the levels are
    // read.
    const engine::ContentSource& content_;
    std::string path_;
    std::string file_;  // escaped, for the faults
    std::vector<GameMetaLoadError> errors_;
    // True once an error in errors_ is fatal; Report and RequireNonEmpty are the two places that
    // set it.
    bool fatal_ = false;
    // Lists whose member was of the wrong type, with the index of that error.
    std::map<std::string, std::size_t> listFaults_;
    std::vector<std::size_t> chestIndexes_;  // per chest record read: its index in the file
};

}  // namespace

// Each call gets a reader of its own, so nothing carries over between loads. The temporary lives
// until Run has returned its result by value, so `content` is not referred to after the call.
GameMetaLoadResult GameMetaLoader::Load(const engine::ContentSource& content, std::string_view path) {
    return Reader(content, path).Run();
}

}  // namespace unstack
