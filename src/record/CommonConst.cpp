/*
 * Looks up the social identifiers and links in the current Settings on each call instead of
 * caching them, so a value follows whatever Settings is current at that moment.
 */
#include "record/CommonConst.h"

#include "platform/Settings.h"

namespace lumo {

std::array<std::string, 2> CommonConst::LEADERBOARD() {
    const Settings& s = Settings::Current();
    return {s.GetString("social.leaderboard_1"), s.GetString("social.leaderboard_2")};
}

std::string CommonConst::GP_PAGE_LINK() {
    return Settings::Current().GetString("social.page_link");
}
std::string CommonConst::FEED_LINK() {
    return Settings::Current().GetString("social.feed_link");
}
std::string CommonConst::FEED_PICTURE() {
    return Settings::Current().GetString("social.feed_picture");
}

}  // namespace lumo
