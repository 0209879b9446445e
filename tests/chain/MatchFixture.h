#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chain/ChainFixture.h"
#include "chain/GameState.h"
#include "chain/Pusher.h"
#include "level/ScoreNumber.h"

namespace lumo::test {

// A chain written as text on a long straight track (x from 0 to 20), front (nearest the hole) first,
// with a score counter and the effect templates the contact and match rules create.
//   B G P R Y  normal colours (Sphere1..Sphere5)    W  wild      K  black     C  target
//   U  pusher    hX  hidden ball of colour X    |  a gap (the next ball starts a new segment)
// A ball may be followed by  *  (marked willExplode),  i  (one ice layer),  p  (one protective
// layer); repeat a letter for more layers.
class MatchTest : public ChainTest {
protected:
    ScoreNumber* score = nullptr;
    static constexpr float kFront = 16.f;

    void SetUp() override {
        ChainTest::SetUp();
        paths->waypoints[0] = Line(21);
        registry->spheres = NamedList("sphere", 5);
        registry->sphereMaterials = Sprites(5);
        registry->colorExplosion = Named("colorExplosion");
        registry->bombExplosion = Named("bombExplosion");
        registry->effectShield = Named("effectShield");
        registry->BrokenShield = Sprites(5);
        registry->boss3FireHit = Named("boss3FireHit");
        monoUtils->longSameExplosion = Named("longSameExplosion");
        registry->hiddenExplosion = Named("hiddenExplosion");
        score = scene().Create("score")->AddComponent<ScoreNumber>();
        // Heads that start settle to the level speed: 0 keeps every chain still unless a test moves it.
        chain->defaultSpeed = 0.f;
    }

    static char Letter(Sphere::Type t) {
        static const std::map<Sphere::Type, char> letters = {
            {Sphere::Type::Sphere1, 'B'}, {Sphere::Type::Sphere2, 'G'}, {Sphere::Type::Sphere3, 'P'},
            {Sphere::Type::Sphere4, 'R'}, {Sphere::Type::Sphere5, 'Y'}, {Sphere::Type::MultiColor, 'W'},
            {Sphere::Type::Black, 'K'},   {Sphere::Type::Convat, 'C'},  {Sphere::Type::Pusher, 'U'},
            {Sphere::Type::Hidden, 'h'},  {Sphere::Type::Bomb, 'O'},    {Sphere::Type::Color, 'L'},
            {Sphere::Type::BanhSet, 'X'},
        };
        auto it = letters.find(t);
        return it == letters.end() ? '?' : it->second;
    }
    static Sphere::Type TypeOf(char c) {
        for (int t = 0; t <= int(Sphere::Type::BanhSet); ++t)
            if (Letter(Sphere::Type(t)) == c) return Sphere::Type(t);
        ADD_FAILURE() << "no ball type for '" << c << "'";
        return Sphere::Type::Sphere1;
    }

    // Makes the chain of `text` in the controller's list (with its bookkeeping), front at kFront.
    std::vector<Sphere*> Chain(const std::string& text, float front = kFront) {
        std::vector<Sphere*> balls;
        float x = front;
        bool newSegment = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '|') {
                newSegment = true;
                x -= 2 * Sphere::SPACING;
                continue;
            }
            Sphere* b = nullptr;
            if (c == '*' || c == 'i' || c == 'p') {
                Sphere* last = balls.back();
                if (c == '*') last->willExplode = true;
                if (c == 'i') last->iceLayer += 1;
                if (c == 'p') last->protectLayer += 1;
                continue;
            }
            if (c == 'U') {
                b = Ball<Pusher>(x, std::nullopt, false);
                chain->Insert(b, int(chain->spheres.size()));
                chain->listPushers.push_back(b);
            } else {
                b = Ball(x, TypeOf(c), false);
                if (c == 'h') b->hiddenType = TypeOf(text[++i]);
                chain->Insert(b, int(chain->spheres.size()));
            }
            b->gameObject()->tag = "Sphere";
            if (!newSegment) b->SetLeader(balls.back());
            newSegment = false;
            balls.push_back(b);
            x -= Sphere::SPACING;
        }
        return balls;
    }

    // Removes every ball of the chain and starts the play state afresh, for the next row of a table.
    void ClearChain() {
        const std::vector<Ref<Sphere>> balls = chain->spheres;
        for (const Ref<Sphere>& r : balls)
            if (Sphere* s = r.get()) s->MyDestroy();
        chain->spheres.clear();
        chain->listMultiColors.clear();
        chain->listPushers.clear();
        chain->matchRequests.clear();
        SphereController::currentTypes().clear();
        GameState::Init();
    }

    // The chain as text, in list order, '|' where two list neighbours are not linked.
    std::string Text() const {
        std::string out;
        Sphere* previous = nullptr;
        for (const Ref<Sphere>& r : chain->spheres) {
            Sphere* s = r.get();
            if (!s) {
                out += '!';
                continue;
            }
            if (previous && s->leader() != previous) out += '|';
            out += Letter(s->type);
            if (s->type == Sphere::Type::Hidden) out += Letter(s->hiddenType);
            for (int k = 0; k < s->iceLayer; ++k) out += 'i';
            for (int k = 0; k < s->protectLayer; ++k) out += 'p';
            if (s->willExplode) out += '*';
            previous = s;
        }
        return out;
    }
};

}  // namespace lumo::test
