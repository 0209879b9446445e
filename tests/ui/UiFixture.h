#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/PointerEvents.h"
#include "platform/Scene.h"
#include "platform/UiImage.h"
#include "support/EngineFixture.h"
#include "ui/UiEventSystem.h"

namespace lumo::test {

// A headless engine with the pointer systems, and a pointer that the test moves frame by frame.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        PointerEvents::Ensure();
        UiEventSystem::Ensure();
    }

    // A plain box at a canvas rectangle (top-left x, y; size w, h), under `parent` when given.
    template <class T = UiImage>
    T* Box(const std::string& name, RectF r, GameObject* parent = nullptr) {
        T* e = scene().Create(name, parent)->AddComponent<T>();
        e->anchor = e->pivot = {0.f, 0.f};
        e->position = {r.x, r.y};
        e->size = {r.w, r.h};
        return e;
    }

    // Each runs one frame with that pointer event.
    void Down(glm::vec2 p) {
        Frame([&] { engine.input().PushPointerDown(p); });
    }
    void Move(glm::vec2 p) {
        Frame([&] { engine.input().PushPointerMove(p); });
    }
    void Up(glm::vec2 p) {
        Frame([&] { engine.input().PushPointerUp(p); });
    }
    void Wheel(float notches) {
        Frame([&] { engine.input().PushWheel(notches); });
    }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }

private:
    template <class F>
    void Frame(F&& push) {
        push();
        Frames(1);
    }
};

}  // namespace lumo::test
