#pragma once
#include "art/BallArt.h"
#include "chain/Sphere.h"
#include "platform/Prefab.h"
#include "record/ItemKind.h"

namespace lumo {

class MonoUtils;
struct ChainTemplates;

// The templates a level scene copies its balls, covers and effects from, built in code with the
// procedural art. Fill puts the chain's into the level context's templates and the rest into the
// scene's registry; the single builders serve scenes that want one kind of object.
class LevelTemplates {
public:
    // Track speed of the trace ball that shows the way at level start, by number of tracks.
    static constexpr float TRACE_SPEED_ONE_TRACK = 12.f;
    static constexpr float TRACE_SPEED_TWO_TRACKS = 10.f;
    // Lives of the one-shot effects, seconds.
    static constexpr float EXPLOSION_LIFE = 0.45f;
    static constexpr float BREAK_LIFE = 0.6f;

    // colorsInPlay (1..5): how many normal colours the level uses, the length of `spheres`.
    static void Fill(MonoUtils& registry, ChainTemplates& templates, int colorsInPlay = BallArt::COLORS);

    // A ball of the given type: a Sphere (Pusher, Trace for those types) on the root tagged
    // "Sphere", a trigger circle of the ball's radius, and the picture on an upright child.
    // colorIndex is the colour of a colour-changer ball.
    static PrefabPtr Ball(Sphere::Type type, int colorIndex = 0);
    // The picture a ball of this type shows (colorIndex for normal and colour-changer balls).
    static SpritePtr BallPicture(Sphere::Type type, int colorIndex = 0);
    static PrefabPtr TraceBall(float speed);
    static PrefabPtr Shadow();
    static PrefabPtr IceCover();
    static PrefabPtr ProtectCover();
    // colorIndex outside 0..4: the neutral burst.
    static PrefabPtr Explosion(int colorIndex);
    static PrefabPtr BreakEffect(bool ice);
    static PrefabPtr ColorExplosion();
    static PrefabPtr BombExplosion();
    static PrefabPtr LongRunExplosion();
    static PrefabPtr ShieldHit();
    static PrefabPtr CoatHit();
    static PrefabPtr SmokeHole();
    // The burst a hidden ball shows when its colour comes out.
    static PrefabPtr HiddenReveal();
    // Markers riding on a booster ball (a badge per booster) and on a colour-changing ball.
    static PrefabPtr BoosterMarker();
    static PrefabPtr ColorChangeMarker();
    // A shield standing on the track that only a ball of colorIndex clears, tagged "Shield".
    static PrefabPtr Shield(int colorIndex);
    static constexpr float SHIELD_RADIUS = 0.30f;
    // A field item of `kind` tagged "Item": the kind's component, a trigger circle as far as the
    // token's glow, and the token's picture on an upright child.
    static PrefabPtr FieldItem(ItemKind kind);
    // Wide enough that a shot flying at a ball the item covers touches the item at least one step
    // before the ball (a shot moves 0.2 a step; the two circles differ by more).
    static constexpr float ITEM_RADIUS = 0.48f;
};

}  // namespace lumo
