#pragma once
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace lumo::test {

constexpr float kStep = 1.f / 60.f;

// A fresh headless engine per test, stepped by a fixed 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene() { return engine.scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // Steps until at least `seconds` of game time have passed.
    void RunFor(float seconds) {
        int n = int(seconds / kStep + 0.5f);
        Frames(n);
    }
};

}  // namespace lumo::test
