#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
class Scene;

// The open modals of a scene (dialogs), top last. While one is open the pointer reaches only the
// top modal's widgets: a full-canvas blocker sits right under it, so every "is the pointer over UI"
// test says yes and the field and the widgets below get nothing, and the UI tells gameplay it holds
// the pointer. Modals below the top stay visible unless their owner hides them.
// Each modal's root element is drawn above the rest of the canvas: sortOrder from BASE_SORT_ORDER up.
// A modal whose object is destroyed leaves the stack by itself.
class ModalStack : public Component {
public:
    static constexpr int BASE_SORT_ORDER = 1000;

    static Ref<ModalStack> instance;
    // The scene's stack, made on first use.
    static ModalStack* Ensure(Scene& scene);

    // Drawn by the blocker over everything below the top modal (clear: blocks without dimming).
    Color overlayColor = Color::Clear();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override { Arrange(); }

    // Puts a modal (an object with a UiElement at its root) on top; pushing one already open moves it
    // to the top.
    void Push(GameObject* modal);
    // Takes a modal off the stack wherever it is; the object itself stays.
    void Remove(GameObject* modal);
    // The top live modal, or nullptr.
    GameObject* top() const;
    size_t count() const;
    bool IsOpen() const { return top() != nullptr; }
    // True when the pointer may reach `o`: no modal is open, or `o` is the top modal or under it.
    bool Reaches(const GameObject* o) const;

    // Drops gone modals and restacks the roots and the blocker; run before the UI hears the pointer.
    void Arrange();

private:
    std::vector<Ref<GameObject>> modals_;
    Ref<GameObject> blocker_;
};

}  // namespace lumo
