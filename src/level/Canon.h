#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"

namespace lumo {

// Knows the object that carries the whole cannon, for the stations that move it.
class Canon : public Component {
public:
    static SceneSingleton<Canon> instance;
    Ref<GameObject> canon;

    // A station was pressed: the cannon goes to its x and y, keeping its own depth. Nothing
    // without a cannon.
    static void MoveTo(glm::vec3 station);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lumo
