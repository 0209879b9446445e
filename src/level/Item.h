#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "record/ItemKind.h"

namespace lumo {

class Collider;
class Sphere;
class SpriteRenderer;

// A field item: a token lying on the play field where a large run burst, on an object tagged "Item"
// with a trigger circle. It goes by itself after LIFE seconds; a shot that flies into it first is
// used up and the item's kind acts. The picture (the first sprite under the object) pulses gently
// and fades out over the last FADE_TIME seconds.
//
// Flight tokens: each ball in the air holds its own (PlayToken). A hit gives back the token of the
// shot that hit and nothing else: EndFlying() asks that ball to release its own token, which it
// does at most once and which may already be gone (the shot's own contact rule releases it too).
// So a rain bomb's flight, a join or a roll running at the same time keeps its token.
class Item : public Component {
public:
    static constexpr float LIFE = 10.f;
    static constexpr float REMOVE_DELAY = 0.1f;
    static constexpr float FADE_TIME = 2.f;
    static constexpr float PULSE_PERIOD = 1.2f;
    static constexpr float PULSE_SIZE = 0.06f;  // the picture grows and shrinks by this share
    static constexpr float POP_TIME = 0.2f;     // the picture grows from nothing when it appears

    // The shot that hit the item.
    Ref<Sphere> flyingSphere;

    virtual ItemKind kind() const = 0;
    // The common step: the item goes REMOVE_DELAY later, the shot at once, and the level hears of
    // it. Every kind runs it first, then its own effect.
    virtual void DoTask();
    // Removes the item now.
    void MyDestroy();
    bool taken() const { return taken_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

protected:
    // The shot's flight is over: its own token goes back, if it still holds one.
    void EndFlying();

private:
    void Animate();

    float startedAt_ = 0;
    bool taken_ = false;
    Ref<SpriteRenderer> picture_;
    float pictureAlpha_ = 1.f;
};

}  // namespace lumo
