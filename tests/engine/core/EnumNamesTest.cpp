/*
 * Checks a table that maps enum values to texts and back, first on a small enum made for the
 * purpose and then on the engine's own tables. The small one has gaps, a negative value and two
 * texts for one value, which tests both directions of the lookup at their edges.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Push.h"
#include "tests/support/ExpectEnumNames.h"

using namespace unstack::engine;
using namespace std::string_view_literals;

namespace {

// Sparse and signed on purpose, with a second spelling of one value after its first.
enum class Weather : int { Fog = -3, Rain = 0, Snow = 7 };

// Row order counts: Name gives the first row of a value, so Rain must stay above Drizzle.
constexpr auto kWeatherNames = MakeEnumNames<Weather>({
    {Weather::Fog, "Fog"},
    {Weather::Rain, "Rain"},
    {Weather::Snow, "Snow"},
    {Weather::Rain, "Drizzle"},
});

// Both directions are usable where a constant is needed.
static_assert(kWeatherNames.Name(Weather::Snow) == "Snow");
// Checked by the compiler, so a lookup that stops being constexpr breaks the build.
static_assert(kWeatherNames.Parse("Fog") == Weather::Fog);

TEST(EnumNames, EveryRowReadsBackAndASecondSpellingIsReadButNeverWritten) {
    for (const EnumName<Weather>& row : kWeatherNames) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(kWeatherNames.Parse(row.text), row.value);
    }
    EXPECT_EQ(kWeatherNames.Name(Weather::Fog), "Fog");
    EXPECT_EQ(kWeatherNames.Name(Weather::Rain), "Rain");
    EXPECT_EQ(kWeatherNames.Name(Weather::Snow), "Snow");
    // Counts rows, not values: three members, four texts.
    EXPECT_EQ(kWeatherNames.size(), 4u);
}

TEST(EnumNames, AValueWithoutARowGivesTheFallback) {
    // Mostly neighbours of the named values, on both sides. The enum has a fixed underlying type,
    // so casting these numbers is well defined.
    for (int raw : {-4, -1, 1, 6, 8, 1000}) {
        SCOPED_TRACE(raw);
        const auto value = static_cast<Weather>(raw);
        EXPECT_EQ(kWeatherNames.Name(value), "");
        EXPECT_EQ(kWeatherNames.Name(value, "?"), "?");
    }
    // A named value never falls back.
    EXPECT_EQ(kWeatherNames.Name(Weather::Fog, "?"), "Fog");
}

TEST(EnumNames, OnlyTheExactTextParses) {
    // The sv suffix keeps the zero byte, so that text is four characters long and must not pass as
    // "Fog".
    for (std::string_view text :
         {"fog"sv, "FOG"sv, "Fog "sv, " Fog"sv, "Fo"sv, "Fogs"sv, ""sv, "Fog\0"sv, "-3"sv}) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(kWeatherNames.Parse(text), std::nullopt);
    }
}

TEST(EnumNames, TheEngineTablesNameEachMemberOnceAndKeepTheirFallbacks) {
    unstack::testing::ExpectEachMemberNamedOnce(kLogLevelNames, LogLevel::Error);
    unstack::testing::ExpectEachMemberNamedOnce(kPushServiceStatusNames, PushServiceStatus::Unknown);
    unstack::testing::ExpectEachMemberNamedOnce(kAnalyticsValueTypeNames, AnalyticsValue::Type::Text);

    // Each ToString has its own fallback: a usable name, "Unknown" or an empty text. The raw
    // numbers must stay without a row.
    EXPECT_EQ(ToString(static_cast<LogLevel>(3)), "info");
    EXPECT_EQ(ToString(static_cast<PushServiceStatus>(6)), "Unknown");
    EXPECT_EQ(ToString(static_cast<AnalyticsValue::Type>(3)), "");
}

}  // namespace
