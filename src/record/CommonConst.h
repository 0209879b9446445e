#pragma once
#include <array>
#include <string>

namespace lumo {

// Game-wide settings of the map, the store and the social features. The account identifiers and
// links are deployment settings (resources/settings.json, "social.*"); they are empty when unset.
struct CommonConst {
    static constexpr int TOTAL_LEVELS = 200;
    static constexpr int MIN_LEVEL_TO_RATE = 3;
    static constexpr int MAX_FRIEND_IN_MAP = 15;
    static constexpr int FACE_AVATAR_SIZE = 100;
    static constexpr bool HAS_INVITE_FRIEND = true;
    static constexpr int MIN_INVITE_FRIEND = 40;
    static constexpr int MAX_INVITE_FRIEND = 50;
    static constexpr bool ENCRYPTION_PREFS = true;
    static constexpr int NOTIFICATION_DAILY_GIFT = 0;
    static constexpr int MAX_AUTO_SIGNIN = 2;
    static constexpr std::array<int, 5> START_FRIEND_LEVELS = {3, 5, 7, 12, 18};

    static std::array<std::string, 2> LEADERBOARD();  // "social.leaderboard_1", "social.leaderboard_2"
    static std::string GP_PAGE_LINK();                // "social.page_link"
    static std::string FEED_LINK();                   // "social.feed_link"
    static std::string FEED_PICTURE();                // "social.feed_picture"

    static int GetTargetScore(int level) { return 1000; }
};

}  // namespace lumo
