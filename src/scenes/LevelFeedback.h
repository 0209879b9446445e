#pragma once
#include <glm/glm.hpp>
#include <string>

#include "level/ComplimentType.h"
#include "platform/Prefab.h"

namespace lumo {

class MainController;
class MonoUtils;
class Scene;

// The level's score feedback: the compliment banner over the field, the sparks a bonus sends to
// the score with the star badge they fly into, the floating "+N", and the coins a coin item sends
// to the coin badge at the top. Every picture is painted here, while the scene is built, with the
// words of the language in force.
class LevelFeedback {
public:
    static constexpr glm::vec3 BANNER_AT{0.f, 2.6f, 0.f};
    // Beside the score bar's right end, clear of the pause button.
    static constexpr glm::vec3 COIN_BADGE_AT{3.4f, 8.5f, 0.f};
    static constexpr int SPARKS = 6;
    static constexpr float SPARK_GAP = 0.06f;
    static constexpr float SPARK_SPEED = 7.5f;
    static constexpr int COINS = 5;
    static constexpr float COIN_GAP = 0.1f;
    static constexpr float COIN_SPEED = 9.f;
    static inline const std::string BONUS_WORD_KEY = "compliment.bonus";
    // The word under the amount: its font size, and the width it must stay within (canvas pixels).
    static constexpr float BONUS_WORD_SIZE = 28.f;
    static constexpr int BONUS_WORD_WIDTH = 200;

    // The text key of a banner's words.
    static std::string BannerKey(ComplimentType type);

    static PrefabPtr Spark();
    static PrefabPtr FlyingCoin();
    static PrefabPtr BonusTextTemplate();

    static void Build(Scene& scene, MainController& controller, MonoUtils& registry);
};

}  // namespace lumo
