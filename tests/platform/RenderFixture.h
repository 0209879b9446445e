/*
 * Gives render tests an engine whose frames go to memory, plus helpers to place sprites and read
 * colours back. Render steps one frame and stores its pixels in frame; At and AtWorld read that
 * stored image, so Render has to run before them, and again after a change to the scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/ImageFile.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace lumo::test {

// An engine drawing into a 1080 x 1920 off-screen frame. A failing test leaves its frame as a PNG in
// the test's temporary folder.
class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        render = &engine.GetOrAddSystem<RenderSystem>();
        // The render system takes ownership of the backend; offscreen is a plain pointer kept for
        // reading pixels and counters.
        offscreen = render->SetBackend(std::make_unique<OffscreenBackend>());
        ASSERT_TRUE(offscreen->ok());
    }
    void TearDown() override {
        // frame is null when the test failed before its first Render, and then there is nothing to
        // keep.
        if (HasFailure() && frame) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "_" + info->name();
            // Names of parameterised tests contain '/', which would be taken as a folder in the
            // path.
            for (char& c : name)
                if (c == '/') c = '_';
            std::string path = ::testing::TempDir() + name + ".png";
            if (ImageFile::SavePng(*frame, path)) std::printf("frame kept in %s\n", path.c_str());
        }
    }

    // Steps one frame and reads it back.
    const Image& Render() {
        Frames(1);
        frame = offscreen->ReadPixels();
        return *frame;
    }

    // At the default 52 x 52 and 100 pixels per unit the sprite is 0.52 units wide and, with a
    // centred pivot, reaches 0.26 from its position.
    static SpritePtr Solid(Color c, int w = 52, int h = 52, float ppu = 100.f) {
        auto s = std::make_shared<Sprite>();
        s->image = std::make_shared<Image>(w, h, c);
        s->pixelsPerUnit = ppu;
        return s;
    }
    SpriteRenderer* AddSprite(SpritePtr sprite, glm::vec3 pos, const std::string& name = "sprite") {
        GameObject* o = scene().Create(name);
        o->transform().localPosition = pos;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }
    glm::vec2 Project(glm::vec3 world) { return glm::vec2(engine.camera().WorldToScreenPoint(world)); }

    // The frame's pixel under a canvas point.
    Color At(glm::vec2 p) const { return frame->GetPixel(int(p.x), int(p.y)); }
    Color AtWorld(glm::vec3 w) { return At(Project(w)); }

    // The tolerance applies to each channel, alpha included; 0.02 is about 5 steps of 255.
    static ::testing::AssertionResult Near(Color got, Color want, float tol = 0.02f) {
        auto close = [&](float a, float b) { return std::abs(a - b) <= tol; };
        if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") want (" << want.r
               << ", " << want.g << ", " << want.b << ", " << want.a << ")";
    }
    Color Background() const { return render->clearColor; }

    RenderSystem* render = nullptr;
    OffscreenBackend* offscreen = nullptr;
    ImagePtr frame;
};

}  // namespace lumo::test
