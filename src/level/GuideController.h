#pragma once
#include <vector>

#include "level/Guide.h"
#include "platform/Component.h"
#include "platform/SceneSingleton.h"

namespace lumo {

// Finds the level's tips by type and shows or finishes them. Every query first rebuilds `guides`
// from the scene (the active tips, in the scene's order), so tips added or removed since are seen.
// Queries come at level start and on cannon presses only, so the search costs nothing that matters.
// When the level ends, the tips still up go away unfinished: they have nothing to say over the
// level's end, and the player still has them to learn next time.
class GuideController : public Component {
public:
    static SceneSingleton<GuideController> instance;

    std::vector<Guide*> guides;  // as found by the last query; read it only right after one

    // The first tip of the type, or nullptr.
    Guide* GetGuide(Guide::Type type);
    void Show(Guide::Type type);
    bool IsShowing();
    // Whether the first tip of the type is showing; false when there is none.
    bool IsShowing(Guide::Type type);
    // Finishes every tip of the type, not only the first.
    void Done(Guide::Type type);
    void UpdateList();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool levelOverSeen_ = false;
};

}  // namespace lumo
