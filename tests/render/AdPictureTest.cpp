#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/data/GameMeta.h"
#include "game/signals/AdsSignals.h"
#include "platform/ads/SimulatedAdsMediation.h"
#include "tests/render/PictureFixture.h"

// The simulated network's ads as the player sees them, drawn by the real renderer over the game.
// With UNSTACK_PICTURE_DIR set, every rendered picture is saved there under the test's name.
namespace unstack::testing {
namespace {

// Each stage of a test under a name of its own, beside the fixture's last picture.
void Keep(const Picture& picture, const std::string& stage) {
    const char* dir = std::getenv("UNSTACK_PICTURE_DIR");
    if (dir == nullptr) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    picture.Save(std::string(dir) + "/" + info->name() + "-" + stage + ".png");
}

float Luminance(engine::Vec4 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class AdPictureTest : public PictureTest {
protected:
    // A consenting player on level 7, an network that always fills after 0.2 s, and nobody but
    // the test closing an ad; the cooldowns are off so that an interstitial shows at once.
    void StartWithAds() {
        GameShell::Options options;
        options.contentDir = UNSTACK_CONTENT_DIR;
        options.fontFile = UNSTACK_FONT_FILE;
        auto store = std::make_shared<engine::MemoryStore>();
        store->SetInt(AdsService::HAS_CONSENT_KEY, 1);
        options.store = store;
        options.level = 7;
        options.devices = false;
        options.randomSeed = 7;
        platform::AdsSimulatorSettings ads;
        ads.interstitialFill = ads.rewardedFill = 1.0;
        ads.loadFailureRate = ads.displayFailureRate = 0.0;
        ads.minLoadLatency = ads.maxLoadLatency = 0.2f;
        ads.simulatedViewer = false;
        ads.adLength = 5.0f;
        ads.closeAfter = 3.0f;
        options.ads = ads;
        options.configure = [](GameMeta& meta) {
            meta.InterstitialTimeOut = 0;
            meta.RewardedTimeOut = 0;
        };
        std::string error;
        shell = GameShell::Start(options, error);
        ASSERT_NE(shell, nullptr) << error;
        shell->Resize({static_cast<float>(kWidth), static_cast<float>(kHeight)}, 240.0f);
        Play(1.0f);
    }

    platform::SimulatedAdsMediation& Network() {
        return dynamic_cast<platform::SimulatedAdsMediation&>(
            shell->App().Project().Resolve<engine::IAdsMediation>());
    }

    void Tap(const engine::Node& node) {
        const auto [min, max] = PixelRect(node);
        const engine::Vec2 centre = (min + max) * 0.5f;
        shell->PointerDown(0, centre);
        shell->PointerUp(0, centre);
        Play(0.1f);
    }
};

TEST_F(AdPictureTest, AnInterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    StartWithAds();
    // A popup is open, as the win's popup is when the game asks for an interstitial.
    ASSERT_TRUE(shell->OpenPopup("PausePopup"));
    Play(0.5f);
    const auto [popupMin, popupMax] = PixelRect(Find("Canvas/Popups/PausePopup"));
    const float popupLight = Luminance(Render().Mean(popupMin, popupMax));
    bool over = false;
    shell->App().Project().Bus().Fire(ShowInterstitialAdsSignal(
        InterstitialAdsAction(InterstitialAdsPlacement::win, [&over] { over = true; })));
    Play(1.5f);
    engine::Node* view = Network().AdViewNode();
    ASSERT_NE(view, nullptr);
    const Picture playing = Render();
    Keep(playing, "playing");

    // A dark backdrop over the game and its popup, a light card in the middle, no way out yet.
    const float side = Luminance(playing.Mean({4.0f, 300.0f}, {30.0f, 700.0f}));
    EXPECT_LT(side, 0.15f);
    // Where the popup's light panel stands, the ad's blue picture shows: the ad is on top.
    const auto [artMin, artMax] = PixelRect(*view->Find("Card/Art"));
    const engine::Vec2 overlapMin = glm::max(artMin, popupMin) + engine::Vec2(20.0f);
    const engine::Vec2 overlapMax = glm::min(artMax, popupMax) - engine::Vec2(20.0f);
    ASSERT_TRUE(overlapMin.x < overlapMax.x && overlapMin.y < overlapMax.y);
    const engine::Vec4 art = playing.Mean(overlapMin, overlapMax);
    EXPECT_GT(art.b, art.r + 0.3f);
    const auto [cardMin, cardMax] = PixelRect(*view->Find("Card"));
    // The card's cream body, along its left side below the picture block.
    const float cardMiddle = (cardMin.y + cardMax.y) * 0.5f;
    EXPECT_GT(
        Luminance(playing.Mean({cardMin.x + 10.0f, cardMiddle}, {cardMin.x + 24.0f, cardMax.y - 20.0f})),
        0.85f);
    engine::Node& close = *view->Find("Close");
    EXPECT_FALSE(close.ActiveSelf());
    EXPECT_EQ(view->Find("Card/Countdown")->GetComponent<engine::Label>()->text, "Ad ends in 4");

    Play(2.0f);
    ASSERT_TRUE(close.ActiveSelf());
    const Picture closable = Render();
    Keep(closable, "closable");
    const auto [closeMin, closeMax] = PixelRect(close);
    EXPECT_GT(closable.Differences(playing, closeMin, closeMax), 500u) << "the close button is drawn";
    EXPECT_FALSE(over);

    Tap(close);
    EXPECT_TRUE(over);
    EXPECT_EQ(Network().AdViewNode(), nullptr);
    const Picture after = Render();
    EXPECT_GT(Luminance(after.Mean(popupMin, popupMax)), popupLight - 0.05f) << "the popup shows again";
}

TEST_F(AdPictureTest, ARewardedVideoPaysOnlyWhenItIsClosedAfterItsEnd) {
    StartWithAds();
    int granted = 0;
    int refused = 0;
    const auto request = [&] {
        shell->App().Project().Bus().Fire(ShowRewardedAdsSignal(RewardedAdsAction(
            RewardedAdsPlacement::add_coins, [&granted] { ++granted; }, [&refused] { ++refused; })));
    };
    request();
    Play(3.5f);
    engine::Node* early = Network().AdViewNode();
    ASSERT_NE(early, nullptr);
    Keep(Render(), "early");
    Tap(*early->Find("Close"));
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(refused, 1) << "closed before its end, the video forfeits its reward";

    Play(0.5f);  // the next video loads
    request();
    Play(5.4f);
    engine::Node* view = Network().AdViewNode();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Find("Card/Countdown")->GetComponent<engine::Label>()->text, "Reward earned");
    Keep(Render(), "earned");
    Tap(*view->Find("Close"));
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(refused, 1);
}

TEST_F(AdPictureTest, TheBannerIsAStripAtTheBottomBelowTheBoosterButtons) {
    StartWithAds();
    engine::Node* banner = Network().BannerNode();
    ASSERT_NE(banner, nullptr) << "consent held: the game asked for the banner at start";
    const Picture with = Render();
    Keep(with, "banner");
    banner->SetActive(false);
    const Picture without = Render();
    banner->SetActive(true);

    const auto [min, max] = PixelRect(*banner);
    EXPECT_NEAR(min.x, 0.0f, 1.0f);
    EXPECT_NEAR(max.x, static_cast<float>(kWidth), 1.0f);
    EXPECT_NEAR(max.y, static_cast<float>(kHeight), 1.0f);
    EXPECT_GT(with.Differences(without, min, max), static_cast<std::size_t>((max.x - min.x) * 10.0f));
    // The game's lowest buttons stay clear of it, and so stay tappable.
    const auto [hintMin, hintMax] = PixelRect(Find("Canvas/Boosters/HintButton"));
    EXPECT_LT(hintMax.y, min.y);
}

}  // namespace
}  // namespace unstack::testing
