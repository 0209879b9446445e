#pragma once
#include <optional>
#include <string>

namespace lumo {

// The small configuration the game downloads and caches. A JSON object whose keys are the field
// names; absent keys keep their defaults, unknown keys are ignored, and a known key of the wrong type
// or out of range (the periods and the amount are never negative) makes the whole document invalid
// (half a document is never applied). A document with a NUL byte or a key given twice in one object
// is invalid too.
struct GameConfig {
    struct AdUnits {
        std::string androidInterstitial, iosInterstitial, androidBanner, iosBanner, androidRewarded,
            iosRewarded;
        friend bool operator==(const AdUnits&, const AdUnits&) = default;
    };

    AdUnits admob;
    int adPeriod = 0;
    int rewardedVideoPeriod = 0;  // least seconds between two rewarded videos
    int rewardedVideoAmount = 0;
    std::string androidPackageID, iosAppID, macAppID, facebookPageID;

    // Larger documents are refused unread.
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;

    // nullopt for text that is not a valid document; `why` then says what is wrong.
    static std::optional<GameConfig> Parse(const std::string& text, std::string* why = nullptr);

    friend bool operator==(const GameConfig&, const GameConfig&) = default;
};

}  // namespace lumo
