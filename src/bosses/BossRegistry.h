#pragma once
#include <functional>
#include <map>

#include "level/BossFactory.h"

namespace lumo {

// From boss kind to the builder that makes that boss: the level scene fills one and hands it to the
// level controller, which asks it for every boss the record turns on. Each boss registers itself
// here; a kind no boss has registered is logged and left out.
class BossRegistry : public BossFactory {
public:
    using Builder = std::function<GameObject*(Scene&, const BossRecord&)>;

    // Later registrations of a kind replace earlier ones.
    void Register(BossKind kind, Builder builder);
    bool Knows(BossKind kind) const;
    GameObject* Build(Scene& scene, const BossRecord& record) override;

private:
    std::map<BossKind, Builder> builders;
};

}  // namespace lumo
