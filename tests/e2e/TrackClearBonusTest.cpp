#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "chain/Paths.h"
#include "support/TempDir.h"

namespace lumo::test {
namespace {

// A run that loops for good is stopped rather than left to fill the machine's memory. Under the
// address sanitizer the address space is reserved up front, so its own limit on resident memory
// stands in for the limit on address space.
std::string Bounded(const std::string& command) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=3000\" ";
#else
    const std::string limit = "ulimit -v 3000000; ";
#endif
    return limit + "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 120 " + command;
}

// A track that zigzags across the field: the smoothed track has segments of 2 units and more in the
// middle of each stretch. One colour, two balls: the first shot of the autoplayer makes a run of
// three, the closing pusher goes for its bonus, and the track is cleared far from the hole.
TEST(TrackClearBonusTest, ClearingATrackWithLongSegmentsPaysTheBonusAlongItAndWins) {
    std::vector<glm::vec3> nodes;
    nlohmann::json nodeList = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
        const glm::vec3 p(i % 2 == 0 ? -4.5f : 4.5f, 8.f - float(i), 0.f);
        nodes.push_back(p);
        nodeList.push_back({p.x, p.y});
    }
    const std::vector<glm::vec3> track = Paths::BuildTrack(nodes, "zigzag");
    float length = 0, longest = 0;
    for (size_t i = 1; i < track.size(); ++i) {
        const float d = glm::distance(track[i - 1], track[i]);
        length += d;
        longest = std::max(longest, d);
    }
    ASSERT_GE(longest, 2.f) << "the record must keep segments of the bonus spacing or longer";

    const nlohmann::json record = {{"speed", 0.3},
                                   {"colors", 1},
                                   {"paths", {{{"name", "Zigzag"}, {"nodes", nodeList}}}},
                                   {"attacks", {{{"listBalls", "1 1"}}}}};
    TempDir records;
    WriteBytes(records.File("Level_1.json"), record.dump());
    const ProcessResult r = RunProcess(Bounded(
        Quote(LUMO_BINARY) + " --headless --autoplay --level 1 --seed 1 --levels " + Quote(records.path())));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(r.output, m, std::regex(R"(result=(\w+) score=\d+ .* holes=(\d+) bonus=(\d+))")))
        << r.output;
    EXPECT_EQ(m[1], "won") << r.output;
    EXPECT_EQ(m[2], "0") << "the track was cleared by the run, not by the hole";
    // 1000 at the last ball and at every 2 units from there to the hole.
    const int bonus = std::stoi(m[3]);
    EXPECT_EQ(bonus % 1000, 0) << r.output;
    EXPECT_GE(bonus / 1000, 2) << r.output;
    EXPECT_LE(bonus / 1000, 1 + int(length / 2.f)) << r.output;
}

}  // namespace
}  // namespace lumo::test
