/*
 * Checks how a configuration document is parsed and how the controller component fetches, applies
 * and caches it. The parser is tried alone on a table of texts; after that a real controller runs
 * in an engine stepped by hand, talking to a local HTTP server. An accepted answer goes from the
 * server to the static Config() and, as text, into the preference store under a key that ends with
 * the interface version. Config(), the current preference store and the settings are shared state,
 * so looping tests remove their controller before the next case creates another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "progress/ConfigController.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/ScopedPrefs.h"

namespace lumo::test {
namespace {

TEST(GameConfigTest, Documents) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        int rewardedVideoPeriod;  // when valid
    };
    // The NUL cases append '\0' as a char, because a literal passed as a C string would end at the
    // NUL and the rest would never reach the parser. The size case wraps kMaxDocumentBytes spaces
    // in 10 more bytes of well-formed JSON with an unknown key, so its size is the only ground for
    // refusal. 2147483647 is the largest 32-bit int, and the range case is one above it.
    const Case cases[] = {
        {"every key", R"({"admob":{"androidInterstitial":"a","iosInterstitial":"b","androidBanner":"c",
            "iosBanner":"d","androidRewarded":"e","iosRewarded":"f"},"adPeriod":3,"rewardedVideoPeriod":120,
            "rewardedVideoAmount":7,"androidPackageID":"p","iosAppID":"i","macAppID":"m","facebookPageID":"f"})",
         true, 120},
        {"empty object keeps the defaults", "{}", true, 0},
        {"unknown keys are ignored", R"({"rewardedVideoPeriod":5,"newKey":[1,2]})", true, 5},
        {"int bounds", R"({"rewardedVideoPeriod":2147483647,"adPeriod":0,"rewardedVideoAmount":0})", true,
         2147483647},
        {"negative period", R"({"rewardedVideoPeriod":-1})", false, 0},
        {"negative ad period", R"({"adPeriod":-2147483648})", false, 0},
        {"negative amount", R"({"rewardedVideoAmount":-5})", false, 0},
        {"garbage after a NUL byte", std::string(R"({"rewardedVideoPeriod":5})") + '\0' + "rm -rf /", false,
         0},
        {"a NUL byte inside a string", std::string(R"({"iosAppID":"a)") + '\0' + R"(b"})", false, 0},
        {"a key twice", R"({"rewardedVideoPeriod":5,"rewardedVideoPeriod":600})", false, 0},
        {"a key twice among the ad units", R"({"admob":{"iosBanner":"a","iosBanner":"b"}})", false, 0},
        {"one key in two objects is fine", R"({"iosAppID":"x","admob":{"iosAppID":"y"}})", true, 0},
        {"not JSON", "{\"rewardedVideoPeriod\": 12", false, 0},
        {"empty text", "", false, 0},
        {"an array", "[1,2,3]", false, 0},
        {"a string", "\"{}\"", false, 0},
        {"int as text", R"({"rewardedVideoPeriod":"120"})", false, 0},
        {"fraction", R"({"rewardedVideoPeriod":1.5})", false, 0},
        {"out of int range", R"({"rewardedVideoPeriod":2147483648})", false, 0},
        {"null", R"({"adPeriod":null})", false, 0},
        {"string as number", R"({"iosAppID":12})", false, 0},
        {"ad units not an object", R"({"admob":"x"})", false, 0},
        {"ad unit not a string", R"({"admob":{"iosBanner":1}})", false, 0},
        {"bad key after good ones", R"({"rewardedVideoPeriod":9,"macAppID":false})", false, 0},
        {"over the size cap", "{\"pad\":\"" + std::string(GameConfig::kMaxDocumentBytes, ' ') + "\"}", false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto parsed = GameConfig::Parse(c.text, &why);
        // This has to be an ASSERT: the next check dereferences the result, which is empty after a
        // refusal.
        ASSERT_EQ(parsed.has_value(), c.valid) << why;
        if (c.valid) {
            EXPECT_EQ(parsed->rewardedVideoPeriod, c.rewardedVideoPeriod);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
    // Depends on the "every key" case staying first in the table. The loop compares only one
    // field, so the strings and the other ints are read back here.
    auto all = GameConfig::Parse(cases[0].text);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->admob.iosRewarded, "f");
    EXPECT_EQ(all->admob.androidInterstitial, "a");
    EXPECT_EQ(all->adPeriod, 3);
    EXPECT_EQ(all->rewardedVideoAmount, 7);
    EXPECT_EQ(all->macAppID, "m");
}

// The stored text is compared with this byte for byte, so its spacing matters: a controller that
// cached a re-serialised document would fail. The periods differ, 120 here and 60 in kCached, so
// that a value read later tells which document it came from.
const std::string kGood = R"({"rewardedVideoPeriod": 120, "adPeriod": 3, "admob": {"iosBanner": "b"}})";
const std::string kCached = R"({"rewardedVideoPeriod": 60})";

// Runs a controller against a local server and a scoped preference store. Time passes only when a
// test steps the engine, which lets a test look at the state before a request is sent, while it
// waits and after it ends.
class ConfigControllerTest : public EngineTest {
protected:
    // The instance is static and outlives a single test, and several tests end with their
    // controller still in the scene, so it is cleared before each one.
    ConfigControllerTest() { ConfigController::instance.Reset(); }

    // The cache is already loaded when this returns, but no request has been sent; that takes a
    // frame. The pointer is good only until the controller's game object is destroyed.
    ConfigController* Create(const std::string& root, const std::string& version = "v2",
                             long totalTimeoutMs = 5000) {
        auto options = ConfigController::DefaultOptions();
        options.totalTimeoutMs = totalTimeoutMs;
        return scene().Create("config")->AddComponent<ConfigController>(root, version, options);
    }
    // The first frame is needed because pendingRequest() is also 0 before anything is sent;
    // without it the wait would end at once and the test would read the state before the answer.
    bool AwaitAnswer(ConfigController* c) {
        Frames(1);  // Start sends the request
        return PumpUntil([&] { engine.Step(kStep); }, [&] { return c->pendingRequest() == 0; });
    }
    // The fallback text keeps a missing key apart from a key that holds an empty string.
    std::string Stored(const std::string& key) {
        return PreferenceStore::Current().GetString(key, "<absent>");
    }

    ScopedPrefs prefs;
    LocalHttpServer server;
};

TEST_F(ConfigControllerTest, AGoodDocumentIsAppliedCachedAndUsedNextRun) {
    server.Respond(200, kGood);
    ConfigController* c = Create(server.root());
    // Nothing is cached and no frame has run, so the default of 0 shows; the 120 checked below can
    // then only come from the answer.
    EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 0);
    ASSERT_TRUE(AwaitAnswer(c));
    // Comparing the whole list also proves that exactly one request was made.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/v2/config.txt"}));
    EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 120);
    EXPECT_EQ(ConfigController::Config().admob.iosBanner, "b");
    // Cached as the plain document under the version's key, and flushed.
    EXPECT_EQ(Stored("game_config_v2"), kGood);
    EXPECT_GE(prefs.store().saveCount(), 1);

    // The next run, offline: the cached copy is what it uses.
    scene().Destroy(c->gameObject());
    Frames(1);
    EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 0) << "no controller, no configuration";
    ConfigController* next = Create("");
    // Read before any frame has run, so the 120 comes from the stored text and not from a second
    // answer.
    EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 120);
    Frames(3);
    EXPECT_EQ(next->pendingRequest(), 0u);
    EXPECT_EQ(server.paths().size(), 1u) << "an empty root address still asked the server";
    // Another interface version has its own cache.
    scene().Destroy(next->gameObject());
    // The version is part of the key, so this controller looks for game_config_v3, which nothing
    // has written, and the default stands.
    Create("", "v3");
    EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 0);
}

// Each case starts from a cached period of 60 and must end with the same period, the same stored
// text and one matching log line.
TEST_F(ConfigControllerTest, BadAnswersChangeNothing) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* log;  // expected in the log
    };
    // The 404 case carries a good document on purpose: if the body were used despite the status,
    // the period would become 120. The oversized body is well-formed JSON, and its expected
    // message shows that it is refused during the download, before parsing.
    const Case cases[] = {
        {"not found", 404, kGood, "Error: GetDataFromServer - HTTP 404"},
        {"server error", 503, "", "Error: GetDataFromServer - HTTP 503"},
        {"bad JSON", 200, "{\"rewardedVideoPeriod\": ", "not valid JSON"},
        {"not an object", 200, "[120]", "not a JSON object"},
        {"wrong type", 200, R"({"rewardedVideoPeriod": "soon"})", "rewardedVideoPeriod"},
        {"too large", 200, "{\"pad\":\"" + std::string(100000, 'x') + "\"}",
         "Error: GetDataFromServer - response larger than"},
        {"garbage after a NUL byte", 200, std::string(R"({"rewardedVideoPeriod": 5})") + '\0' + "junk",
         "NUL byte"},
        {"a key twice", 200, R"({"rewardedVideoPeriod": 5, "rewardedVideoPeriod": 7})", "appears twice"},
        {"negative period", 200, R"({"rewardedVideoPeriod": -30})", "is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for each case, so that no case depends on what the one before left in the
        // store.
        PreferenceStore::Current().SetString("game_config_v2", kCached);
        server.Respond(c.status, c.body);
        // The count below must cover this case alone.
        prefs.log.clear();
        ConfigController* cc = Create(server.root());
        // Confirms that the cached copy is in use before the answer arrives; otherwise the same
        // check afterwards would prove little.
        ASSERT_EQ(ConfigController::Config().rewardedVideoPeriod, 60);
        ASSERT_TRUE(AwaitAnswer(cc));
        EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 60);
        EXPECT_EQ(Stored("game_config_v2"), kCached);
        EXPECT_EQ(prefs.LogLines(c.log), 1);
        scene().Destroy(cc->gameObject());
        Frames(1);
    }
}

TEST_F(ConfigControllerTest, ASilentServerDoesNotHoldUpFramesAndTimesOutLater) {
    PreferenceStore::Current().SetString("game_config_v2", kCached);
    server.Silent();
    // The 400 ms limit is short enough to wait out, yet leaves ample room for five frames that do
    // not block.
    ConfigController* c = Create(server.root(), "v2", 400);
    // A request that waited inside a frame would be over (timed out) by the end of these frames.
    Frames(5);
    EXPECT_NE(c->pendingRequest(), 0u);
    EXPECT_EQ(prefs.LogLines("GetDataFromServer"), 0);
    ASSERT_TRUE(PumpUntil([&] { engine.Step(kStep); }, [&] { return c->pendingRequest() == 0; }));
    EXPECT_EQ(prefs.LogLines("Error: GetDataFromServer - Timeout"), 1);
    EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 60);
    EXPECT_EQ(Stored("game_config_v2"), kCached);
}

TEST_F(ConfigControllerTest, RemovedWhileWaitingDropsTheRequest) {
    server.Silent();
    ConfigController* c = Create(server.root());
    Frames(2);
    // Without a request in flight here, the zero at the end would prove nothing.
    ASSERT_NE(c->pendingRequest(), 0u);
    scene().Destroy(c->gameObject());
    Frames(2);
    // Asks the engine's client, because c points to a controller that has been destroyed by now.
    EXPECT_EQ(engine.GetOrAddSystem<HttpClient>().PendingCount(), 0u);
}

TEST_F(ConfigControllerTest, AnUnreadableCacheIsIgnored) {
    struct Case {
        const char* name;
        PreferenceStore::Value stored;
    };
    const Case cases[] = {{"garbage text", std::string("rewardedVideoPeriod=60")},
                          {"wrong JSON type", std::string(R"({"rewardedVideoPeriod": []})")},
                          {"not a string", int32_t(60)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (auto* s = std::get_if<std::string>(&c.stored)) {
            PreferenceStore::Current().SetString("game_config_v2", *s);
        } else {
            // Stores a real int under the key, so the controller meets a value of another type and
            // not just text that fails to parse.
            PreferenceStore::Current().SetInt("game_config_v2", std::get<int32_t>(c.stored));
        }
        ConfigController* cc = Create("");
        // Comparing the whole object also catches a document that was applied in part.
        EXPECT_EQ(ConfigController::Config(), GameConfig());
        // A later good document still takes over.
        EXPECT_TRUE(cc->ApplyConfig(kCached));
        EXPECT_EQ(ConfigController::Config().rewardedVideoPeriod, 60);
        scene().Destroy(cc->gameObject());
        Frames(1);
    }
}

TEST_F(ConfigControllerTest, AddressesComeFromTheSettings) {
    std::ifstream in(Settings::DefaultPath());
    nlohmann::json doc = nlohmann::json::parse(in);
    // Taken before the edits below, so that the settings can be put back.
    const std::string original = doc.dump();
    doc["server"]["root_url"] = server.root() + "api/";
    doc["server"]["version_api"] = "7";
    Settings::Use(Settings::FromJson(doc.dump()));
    server.Respond(200, kGood);
    ConfigController* c = scene().Create("config")->AddComponent<ConfigController>();
    // The settings are global, so they are restored before any ASSERT can leave the test. Doing it
    // before the first frame also shows that the controller took its address and version when it
    // was added: the request goes out later and still uses /api/7/.
    Settings::Use(Settings::FromJson(original, Settings::DefaultPath()));
    EXPECT_EQ(c->KeyPref(), "game_config_7");
    ASSERT_TRUE(AwaitAnswer(c));
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/api/7/config.txt"}));
    EXPECT_EQ(Stored("game_config_7"), kGood);
}

}  // namespace
}  // namespace lumo::test
