/*
 * Tests opening the game's store page for a rating and the developer's page, with the addresses
 * supplied by scoped settings. UrlOpener's list of opened addresses is shared by the whole
 * process, so it is cleared around each test and before each case. `linked` counts how often the
 * store hook on the JobWorker was raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UrlOpener.h"
#include "progress/CPlayerPrefs.h"
#include "progress/JobWorker.h"
#include "services/StorePage.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "support/ScopedSettings.h"

namespace lumo::test {
namespace {

class StorePageTest : public EngineTest {
protected:
    void SetUp() override {
        UrlOpener::ClearOpened();
        hub = scene().Create("hub")->AddComponent<JobWorker>();
        hub->onLink2Store.Add([this] { ++linked; });
        Frames(1);
    }
    void TearDown() override { UrlOpener::ClearOpened(); }
    ScopedPrefs prefs;
    JobWorker* hub = nullptr;
    int linked = 0;
};

// Rating: the hook, then the page, then the stored mark; without a usable address none of it.
TEST_F(StorePageTest, RatingOpensTheGamesPageAndRemembersItOnlyWithAUsableAddress) {
    struct Case {
        std::string rateUrl;
        bool rates;
    };
    const std::vector<Case> cases{
        {"https://store.example.org/lumo", true},
        {"", false},
        {"http://store.example.org/lumo", false},
        {"market://details?id=lumo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.rateUrl + "\"");
        ScopedSettings settings(c.rateUrl, "https://store.example.org/dev");
        // The rated mark outlasts a case, so without this the second case would start out as
        // rated.
        CPlayerPrefs::DeleteKey(StorePage::RATE_GAME);
        UrlOpener::ClearOpened();
        linked = 0;
        EXPECT_EQ(StorePage::CanRate(), c.rates);
        EXPECT_FALSE(StorePage::IsRated());
        // Called even when CanRate() is false: RateGame() itself must then open nothing, raise
        // nothing and store nothing.
        StorePage::RateGame();
        EXPECT_EQ(StorePage::IsRated(), c.rates);
        EXPECT_EQ(linked, c.rates ? 1 : 0);
        EXPECT_EQ(UrlOpener::Opened(),
                  c.rates ? std::vector<std::string>{c.rateUrl} : std::vector<std::string>{});
    }
}

TEST_F(StorePageTest, TheDevelopersPageOpensOnlyWhenSetAndRatesNothing) {
    for (const std::string& url : {std::string("https://store.example.org/dev"), std::string("")}) {
        SCOPED_TRACE("\"" + url + "\"");
        // The rating address is usable in both cases, so an unrated result shows that the
        // developer's page leaves rating alone.
        ScopedSettings settings("https://store.example.org/lumo", url);
        UrlOpener::ClearOpened();
        EXPECT_EQ(StorePage::HasDeveloperPage(), !url.empty());
        StorePage::OpenDeveloperPage();
        EXPECT_EQ(UrlOpener::Opened(),
                  url.empty() ? std::vector<std::string>{} : std::vector<std::string>{url});
        EXPECT_FALSE(StorePage::IsRated());
        EXPECT_EQ(linked, 0);
    }
}

}  // namespace
}  // namespace lumo::test
