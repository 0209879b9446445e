/*
 * Feeds addresses to UrlOpener and checks which are handed on, what is recorded and how many log
 * lines appear. The recorded list and the log capture are shared static state, so the fixture
 * resets them around the test. The list of expected addresses and the count of refusals grow from
 * row to row and are compared after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace lumo {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::ClearOpened();
        Log::Capture(&log);
    }
    void TearDown() override {
        // The log must let go of the vector before the fixture, which owns it, is destroyed.
        Log::Capture(nullptr);
        UrlOpener::ClearOpened();
    }
    std::vector<std::string> log;
};

// Only secure web addresses with a host are handed on; each refusal leaves a log line and opens
// nothing. Tests never switch the browser on, so what is handed on is only recorded.
TEST_F(UrlOpenerTest, OnlyHttpsAddressesWithAHostAreOpened) {
    // Stops the test before the first address if a real browser could be reached.
    ASSERT_FALSE(UrlOpener::usingBrowser());
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme may be in capitals and bytes above 0x7F are accepted in the path. Spaces and
    // control characters, 0x7F included, refuse the address wherever they stand, and nothing is
    // trimmed first.
    const std::vector<Case> cases{
        {"https://store.example.org/app/lumo?id=42", true},
        {"HTTPS://store.example.org/app", true},
        {"https://store.example.org/app/caf\xc3\xa9", true},
        {"http://store.example.org/app", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=lumo", false},
        {"https:/store.example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"", false},
        {" https://store.example.org", false},
        {"https://store.example.org/a b", false},
        {"https://store.example.org/\n--help", false},
        {"https://store.example.org/\x7f", false},
        {"https://store.example.org/;rm -rf ~", false},
    };
    std::vector<std::string> expected;
    size_t refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.url + "\"");
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.opens);
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens);
        if (c.opens)
            expected.push_back(c.url);
        else
            ++refused;
        // The whole list is compared, so a refused address must leave it alone and an accepted one
        // must be added unaltered. The two calls above together may log one line for a refusal and
        // none otherwise.
        EXPECT_EQ(UrlOpener::Opened(), expected);
        EXPECT_EQ(log.size(), refused);
    }
}

}  // namespace
}  // namespace lumo
