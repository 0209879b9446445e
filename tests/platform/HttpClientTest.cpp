/*
 * Exercises HttpClient against a local server: which answers count as success, which addresses and
 * redirects are refused, and how time-outs, cancelling and owners end a request. Get only starts a
 * request and returns its id; the callback runs from a later Poll, so the tests pump until an
 * Outcome has counted a call. The engine test registers the client as a system, and there the
 * engine's steps do the polling.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace lumo::test {
namespace {

// One request's outcome as the callback saw it.
struct Outcome {
    int calls = 0;
    HttpClient::Result result;
    // The returned callback points at this Outcome, which must therefore stay in place until the
    // callback has run or its request is gone.
    HttpClient::Callback Catch() {
        return [this](const HttpClient::Result& r) {
            ++calls;
            result = r;
        };
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(HttpClientTest, AnswersOfTheServer) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        size_t maxBytes;
        bool ok;
        const char* error;  // part of the error text when not ok
    };
    const Case cases[] = {
        {"ok", 200, "hello", 4096, true, ""},
        {"empty body", 204, "", 4096, true, ""},
        {"exactly the cap", 200, std::string(4096, 'x'), 4096, true, ""},
        {"not found", 404, "no such file", 4096, false, "HTTP 404"},
        {"server error", 500, "oops", 4096, false, "HTTP 500"},
        {"one byte over the cap", 200, std::string(4097, 'x'), 4096, false, "larger than 4096"},
        {"far over the cap", 200, std::string(300000, 'x'), 4096, false, "larger than 4096"},
    };
    LocalHttpServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Respond(c.status, c.body);
        HttpClient http;
        Outcome out;
        HttpClient::Options options;
        options.maxBytes = c.maxBytes;
        const uint64_t id = http.Get(server.root() + "dir/file.txt", out.Catch(), options);
        EXPECT_EQ(out.calls, 0) << "delivered from Get instead of a later Poll";
        EXPECT_TRUE(http.IsPending(id));
        ASSERT_TRUE(PumpUntil([&] { http.Poll(); }, [&] { return out.calls > 0; }));
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(http.IsPending(id));
        EXPECT_EQ(out.result.ok, c.ok) << out.result.error;
        if (c.ok) {
            EXPECT_EQ(out.result.status, c.status);
            EXPECT_EQ(out.result.body, c.body);
        } else {
            EXPECT_TRUE(Contains(out.result.error, c.error)) << out.result.error;
            // A failed request hands over no partial body, even where the server sent one, as with
            // the 404 text or the first 4096 bytes of an oversized answer.
            EXPECT_EQ(out.result.body, "");
        }
    }
    EXPECT_EQ(server.paths().back(), "/dir/file.txt");
}

TEST(HttpClientTest, OnlyWebAddressesAreFetched) {
    LocalHttpServer unused;  // a port known to be ours, then closed below for "refused"
    // The inner server is destroyed when the lambda returns, which frees its port; connecting to
    // that number should then be refused.
    const int closedPort = [] {
        LocalHttpServer s;
        return s.port();
    }();
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort) + "/x";
    // The parts are matched case-sensitively, so "onnect" leaves out its first letter to accept
    // either case. An empty part matches any text, which leaves the malformed address to the check
    // for a non-empty error.
    const std::pair<std::string, const char*> cases[] = {
        {"file:///etc/hostname", "protocol"},
        {"ftp://127.0.0.1:" + std::to_string(unused.port()) + "/x", "protocol"},
        {"gopher://127.0.0.1/", "protocol"},
        {"not a url", ""},
        {refused, "onnect"},
    };
    for (const auto& [url, error] : cases) {
        SCOPED_TRACE(url);
        HttpClient http;
        Outcome out;
        http.Get(url, out.Catch());
        EXPECT_EQ(out.calls, 0);
        ASSERT_TRUE(PumpUntil([&] { http.Poll(); }, [&] { return out.calls > 0; }));
        EXPECT_FALSE(out.result.ok);
        EXPECT_FALSE(out.result.error.empty());
        EXPECT_TRUE(Contains(out.result.error, error)) << out.result.error;
        EXPECT_EQ(out.result.body, "");
    }
    // The ftp case names this server's live port, so an empty path list shows that no request was
    // read there.
    EXPECT_TRUE(unused.paths().empty());
}

// A redirect is followed to https only, so a request never ends on plain http.
TEST(HttpClientTest, ARedirectToPlainHttpIsNotFollowed) {
    LocalHttpServer target, server;
    target.Respond(200, "taken from plain http");
    server.Respond(302, "", "Location: " + target.root() + "config.txt\r\n");
    HttpClient http;
    Outcome out;
    http.Get(server.root() + "config.txt", out.Catch());
    ASSERT_TRUE(PumpUntil([&] { http.Poll(); }, [&] { return out.calls > 0; }));
    EXPECT_FALSE(out.result.ok);
    EXPECT_EQ(out.result.body, "");
    EXPECT_TRUE(Contains(out.result.error, "protocol")) << out.result.error;
    EXPECT_TRUE(target.paths().empty()) << "the redirect was followed";
}

TEST(HttpClientTest, SilentServerLeavesFramesFreeAndTimesOutLater) {
    LocalHttpServer server;
    server.Silent();
    HttpClient http;
    Outcome out;
    HttpClient::Options options;
    // The five polls below must finish well within this limit, or the time-out could already have
    // been delivered when the call count is checked.
    options.totalTimeoutMs = 400;
    const uint64_t id = http.Get(server.root() + "config.txt", out.Catch(), options);
    // A poll that waited for the answer would come back with the time-out already delivered.
    for (int i = 0; i < 5; ++i) http.Poll();
    EXPECT_EQ(out.calls, 0);
    EXPECT_TRUE(http.IsPending(id));
    ASSERT_TRUE(PumpUntil([&] { http.Poll(); }, [&] { return out.calls > 0; }));
    EXPECT_FALSE(out.result.ok);
    EXPECT_TRUE(Contains(out.result.error, "imeout")) << out.result.error;
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(HttpClientTest, CancelledRequestNeverCallsBack) {
    LocalHttpServer server;
    server.Respond(200, "late");
    HttpClient http;
    Outcome cancelled, kept;
    const uint64_t a = http.Get(server.root() + "a", cancelled.Catch());
    http.Get(server.root() + "b", kept.Catch());
    // The poll gives both requests a chance to get under way before one is cancelled.
    http.Poll();
    http.Cancel(a);
    EXPECT_FALSE(http.IsPending(a));
    ASSERT_TRUE(PumpUntil([&] { http.Poll(); }, [&] { return kept.calls > 0; }));
    // The kept request may finish first, so further polls give a wrongly surviving callback time
    // to show up.
    for (int i = 0; i < 20; ++i) http.Poll();
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_EQ(kept.result.body, "late");
}

class HttpClientEngineTest : public EngineTest {};

TEST_F(HttpClientEngineTest, FramesPollAndADestroyedOwnerDropsItsRequest) {
    LocalHttpServer server;
    server.Respond(200, "first");
    HttpClient& http = engine.GetOrAddSystem<HttpClient>();
    GameObject* live = scene().Create("live");
    GameObject* doomed = scene().Create("doomed");
    Outcome forLive, forDoomed, chained;
    // The live owner's callback starts another request from inside the delivery.
    http.Get(
        server.root() + "one",
        [&](const HttpClient::Result& r) {
            forLive.Catch()(r);
            // Get is called here while the client is still delivering, so delivery must tolerate a
            // new request being added midway.
            http.Get(server.root() + "two", chained.Catch(), live->id());
        },
        live->id());
    http.Get(server.root() + "gone", forDoomed.Catch(), doomed->id());
    // The owner goes after its request was started but before any step, so the client has to
    // notice the loss while the request is pending.
    scene().Destroy(doomed);
    ASSERT_TRUE(PumpUntil([&] { engine.Step(kStep); }, [&] { return chained.calls > 0; }));
    EXPECT_EQ(forLive.calls, 1);
    EXPECT_EQ(forLive.result.body, "first");
    EXPECT_TRUE(chained.result.ok);
    EXPECT_EQ(forDoomed.calls, 0);
    // Zero pending shows the dropped request was removed, not just kept from calling back.
    EXPECT_EQ(http.PendingCount(), 0u);
}

}  // namespace
}  // namespace lumo::test
