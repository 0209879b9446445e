#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
class SpriteRenderer;

// A stand-in for a skeletal animation runtime. The skeleton's bones are named objects under this
// component's object; an animation is a named duration with a pose function that moves bones away
// from their rest pose (offset, turn, scale, tint) for a given animation time. Animations play on
// numbered tracks: set one (it replaces the track's current and queued entries) or queue one after
// the current. A looping entry repeats; a finished entry that does not loop holds its last pose and
// stays current until something replaces it. Tracks pose in number order, so a higher track wins
// where both move one bone. Time advances every frame by game time times `timeScale`.
class SkeletonAnimation : public Component {
public:
    // How an animation moves one bone at one moment, relative to the bone's rest pose.
    struct BonePose {
        glm::vec2 offset{0.f};        // world units, in the parent's frame
        float angle = 0;              // degrees about the screen axis, counter-clockwise
        glm::vec2 scale{1.f};         // multiplies the rest scale
        Color tint = Color::White();  // multiplies the bone's sprite colour
    };
    // Poses bones for animation time t (seconds since the entry started, looping entries wrapped).
    class Poser {
    public:
        explicit Poser(SkeletonAnimation& skeleton) : skeleton_(skeleton) {}
        // The pose so far of a bone this frame (start from it to combine tracks); nullptr for a bone
        // the skeleton does not have.
        BonePose* Bone(std::string_view name);

    private:
        SkeletonAnimation& skeleton_;
    };
    using PoseFunction = std::function<void(Poser& poser, float t)>;

    struct Animation {
        float duration = 0;
        PoseFunction pose;  // may be empty: the animation only takes time
    };

    // One animation playing (or waiting) on a track.
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float duration = 0;
        float trackTime = 0;  // seconds since it started (before it starts: 0)
        // Queued entries: the previous entry's trackTime at which this one starts.
        float delay = 0;
        // The animation time the pose uses: trackTime wrapped for a looping entry, held at the end
        // for one that does not loop.
        float AnimationTime() const;
        // A non-looping entry has reached its end; a looping one has completed at least one cycle.
        bool IsComplete() const { return duration <= 0 || trackTime >= duration; }
    };

    float timeScale = 1;
    // Mirrors the skeleton left to right: every bone's x and turn are mirrored and its sprites
    // flipped.
    bool flipX = false;

    // The skeleton's data: the animations it knows. A name it does not know cannot be played.
    void AddAnimationData(const std::string& name, float duration, PoseFunction pose = {});
    bool HasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    const Animation* FindAnimation(const std::string& name) const;

    // Bones by object name; found under this object when it starts (or on the first pose), and
    // their rest pose taken then. Call again after adding bone objects later.
    void CollectBones();
    bool HasBone(const std::string& name) const { return bones_.count(name) != 0; }

    // Plays `name` on `track` from its start, dropping what the track played or had queued.
    // Returns the entry, or nullptr (and changes nothing) for an unknown animation or a negative track.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the last entry of the track; on an empty track it starts now (after
    // `delay` seconds when positive). With delay <= 0 it starts when the last entry completes (for a
    // looping entry: at the end of the cycle it is in when queued) plus delay; with delay > 0 it
    // starts when the last entry's trackTime reaches delay.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    // The entry playing on a track, or nullptr.
    const TrackEntry* GetCurrent(int track) const;
    // Entries waiting on a track after the current one.
    size_t QueuedCount(int track) const;
    // The current animation's name on a track ("" when the track is empty), and its trackTime.
    std::string CurrentName(int track = 0) const;
    float CurrentTime(int track = 0) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by dt seconds (queued entries start as they fall due) and poses the
    // bones. Update calls it with the frame's game time.
    void Advance(float dt);
    // Poses the bones for the tracks' current times.
    void ApplyPose();
    // This frame's pose of a bone (after ApplyPose), or nullptr.
    const BonePose* PoseOf(const std::string& name) const;

    void Start() override;
    void Update() override;

private:
    struct BoneState {
        Ref<GameObject> object;
        glm::vec3 restPosition{0.f};
        float restAngle = 0;  // degrees
        glm::vec3 restScale{1.f};
        std::vector<Color> restColors;  // of the object's sprite renderers, in order
        std::vector<bool> restFlips;
        BonePose pose;
        // The object's sprite renderers as last found, and its components' version then.
        std::vector<SpriteRenderer*> renderers;
        uint64_t renderersVersion = ~uint64_t(0);
        // The turn last written and its rotation, so a bone that holds still is not turned anew.
        bool turned = false;
        float lastAngle = 0;
        glm::quat lastRotation{1.f, 0.f, 0.f, 0.f};
    };
    struct Track {
        std::vector<TrackEntry> entries;  // front: current
    };

    Track& TrackAt(int track);
    void WriteBone(BoneState& bone);

    // Found by the names' characters: a pose names its bones by literal every frame, and no
    // string need be made to find them.
    std::map<std::string, Animation, std::less<>> animations_;
    std::map<std::string, BoneState, std::less<>> bones_;
    std::map<int, Track> tracks_;
    bool collected_ = false;
};

}  // namespace lumo
