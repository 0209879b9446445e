/*
 * Plays named animations on numbered tracks and writes the result to the transforms and sprites of
 * the objects below this one. Update() passes scaled time to Advance(), which moves each track's
 * current entry on, promotes queued entries that are due and calls ApplyPose(). That resets the
 * bone poses, lets the pose functions change them through Poser, and has WriteBone() combine them
 * with the stored rest values. Since each pose is built anew from rest, offsets do not pile up
 * from frame to frame.
 */
#include "platform/SkeletonAnimation.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace lumo {

namespace {

void CollectUnder(Transform& t, std::vector<GameObject*>& out) {
    for (Transform* child : t.children()) {
        out.push_back(child->gameObject());
        CollectUnder(*child, out);
    }
}

// Measures where the rotation sends the x axis: a quarter turn about z takes (1, 0, 0) to (0, 1,
// 0), which gives 90 degrees.
float AngleOf(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

}  // namespace

float SkeletonAnimation::TrackEntry::AnimationTime() const {
    // Written as a negation so that NaN also ends here, and fmod never divides by zero. At
    // trackTime 2.5 with duration 1, a looping entry gives 0.5 and one that does not loop gives 1.
    // A start delay makes trackTime negative, which counts as 0.
    if (!(duration > 0)) return 0;
    const float t = std::max(trackTime, 0.f);
    return loop ? std::fmod(t, duration) : std::min(t, duration);
}

SkeletonAnimation::BonePose* SkeletonAnimation::Poser::Bone(std::string_view name) {
    auto it = skeleton_.bones_.find(name);
    return it == skeleton_.bones_.end() ? nullptr : &it->second.pose;
}

void SkeletonAnimation::AddAnimationData(const std::string& name, float duration, PoseFunction pose) {
    // Entries copy the duration when they are made, but the pose function is looked up by name at
    // every pose. Adding a name again therefore changes the pose of an entry already playing, not
    // its length.
    animations_[name] = Animation{std::isfinite(duration) ? std::max(duration, 0.f) : 0.f, std::move(pose)};
}

const SkeletonAnimation::Animation* SkeletonAnimation::FindAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

void SkeletonAnimation::CollectBones() {
    collected_ = true;
    bones_.clear();
    if (!gameObject()) return;
    std::vector<GameObject*> objects;
    CollectUnder(gameObject()->transform(), objects);
    for (GameObject* o : objects) {
        // Bones are keyed by name: of several objects sharing one, the first in depth-first order,
        // parents before children, becomes the bone and the rest are left alone.
        if (o->IsDestroyed() || bones_.count(o->name)) continue;
        BoneState b;
        b.object = o;
        b.restPosition = o->transform().localPosition;
        b.restAngle = AngleOf(o->transform().localRotation);
        b.restScale = o->transform().localScale;
        for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>()) {
            b.restColors.push_back(r->color);
            b.restFlips.push_back(r->flipX);
        }
        bones_.emplace(o->name, std::move(b));
    }
}

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    return tracks_[track];
}

SkeletonAnimation::TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name,
                                                               bool loop) {
    const Animation* a = FindAnimation(name);
    if (!a || track < 0) return nullptr;
    Track& t = TrackAt(track);
    t.entries.clear();
    t.entries.push_back(TrackEntry{name, loop, a->duration, 0.f, 0.f});
    // Points into the track's vector, so it is good only until the track's entries next change.
    return &t.entries.front();
}

SkeletonAnimation::TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                                               float delay) {
    const Animation* a = FindAnimation(name);
    if (!a || track < 0) return nullptr;
    if (!std::isfinite(delay)) delay = 0;
    Track& t = TrackAt(track);
    TrackEntry entry{name, loop, a->duration, 0.f, 0.f};
    if (t.entries.empty()) {
        // Nothing to wait for: the entry is current now, its time counting up from -delay.
        entry.trackTime = delay > 0 ? -delay : 0.f;
        t.entries.push_back(entry);
        return &t.entries.back();
    }
    if (delay <= 0) {
        const TrackEntry& last = t.entries.back();
        // Finds the end on the last entry's own clock. A looping entry of duration 2 at trackTime
        // 5 is in its third cycle, so end is 2 * (1 + 2) = 6, and a delay of -0.5 starts the new
        // entry at 5.5. An entry that does not loop and is already past its duration ends now, at
        // its trackTime.
        float end = last.duration;
        if (last.duration > 0 && last.loop)
            end = last.duration * (1.f + std::floor(std::max(last.trackTime, 0.f) / last.duration));
        else
            end = std::max(last.duration, last.trackTime);
        delay = std::max(0.f, end + delay);
    }
    entry.delay = delay;
    t.entries.push_back(entry);
    return &t.entries.back();
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.entries.empty()) return nullptr;
    return &it->second.entries.front();
}

size_t SkeletonAnimation::QueuedCount(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.entries.empty()) return 0;
    return it->second.entries.size() - 1;
}

std::string SkeletonAnimation::CurrentName(int track) const {
    const TrackEntry* e = GetCurrent(track);
    return e ? e->animation : std::string();
}

float SkeletonAnimation::CurrentTime(int track) const {
    const TrackEntry* e = GetCurrent(track);
    return e ? e->trackTime : 0.f;
}

void SkeletonAnimation::ClearTrack(int track) {
    tracks_.erase(track);
}

void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    for (auto& [index, track] : tracks_) {
        auto& entries = track.entries;
        if (entries.empty()) continue;
        entries.front().trackTime += dt;
        // A long step may run through several short queued entries.
        while (entries.size() > 1 && entries.front().trackTime >= entries[1].delay) {
            // The time past the start point carries over, so no time is lost at the switch. At
            // trackTime 1.4 with a next delay of 1.0, the new entry begins at 0.4; if the one
            // after it has delay 0.3, the loop runs again and that one begins at 0.1.
            const float overflow = entries.front().trackTime - entries[1].delay;
            entries.erase(entries.begin());
            entries.front().trackTime = overflow;
        }
    }
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    if (!collected_) CollectBones();
    // Every bone is reset, including those no track moves now, so a bone returns to rest once its
    // animation is gone.
    for (auto& [name, bone] : bones_) bone.pose = BonePose{};
    Poser poser(*this);
    for (auto& [index, track] : tracks_) {
        if (track.entries.empty()) continue;
        // Only the current entry poses; there is no blending with the one before it. A later track
        // finds in Poser what earlier tracks left and may replace it or build on it.
        const TrackEntry& e = track.entries.front();
        const Animation* a = FindAnimation(e.animation);
        if (a && a->pose) a->pose(poser, e.AnimationTime());
    }
    for (auto& [name, bone] : bones_) WriteBone(bone);
}

const SkeletonAnimation::BonePose* SkeletonAnimation::PoseOf(const std::string& name) const {
    auto it = bones_.find(name);
    return it == bones_.end() ? nullptr : &it->second.pose;
}

void SkeletonAnimation::WriteBone(BoneState& bone) {
    GameObject* o = bone.object.get();
    if (!o) return;
    Transform& t = o->transform();
    const float mirror = flipX ? -1.f : 1.f;
    // Rest and offset are added before mirroring, so the whole position flips about the parent's
    // origin: rest x 2 with offset 1 becomes -3.
    glm::vec3 p = bone.restPosition + glm::vec3(bone.pose.offset, 0.f);
    p.x *= mirror;
    t.localPosition = p;
    const float angle = mirror * (bone.restAngle + bone.pose.angle);
    // The quaternion is rebuilt only when the angle changes, but it is written every time, so a
    // rotation set elsewhere is overwritten.
    if (!bone.turned || angle != bone.lastAngle) {
        bone.turned = true;
        bone.lastAngle = angle;
        bone.lastRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    }
    t.localRotation = bone.lastRotation;
    t.localScale = bone.restScale * glm::vec3(bone.pose.scale, 1.f);
    // The renderer list is looked up again only after the object's components change, which spares
    // a search per bone and frame.
    if (bone.renderersVersion != o->componentsVersion()) {
        bone.renderers = o->GetComponents<SpriteRenderer>();
        bone.renderersVersion = o->componentsVersion();
    }
    const std::vector<SpriteRenderer*>& renderers = bone.renderers;
    for (size_t i = 0; i < renderers.size(); ++i) {
        // Rest values are matched to renderers by index. A renderer beyond those seen by
        // CollectBones() has none, so it starts from white and unflipped.
        const Color rest = i < bone.restColors.size() ? bone.restColors[i] : Color::White();
        renderers[i]->color = rest * bone.pose.tint;
        const bool restFlip = i < bone.restFlips.size() && bone.restFlips[i];
        // A sprite already flipped at rest turns back when the skeleton is mirrored.
        renderers[i]->flipX = restFlip != flipX;
    }
}

void SkeletonAnimation::Start() {
    if (!collected_) CollectBones();
    ApplyPose();
}

void SkeletonAnimation::Update() {
    // Advance() takes a negative step as zero, so a negative timeScale holds the animation still
    // and does not play it backwards.
    Advance(Time::deltaTime() * timeScale);
}

}  // namespace lumo
