#pragma once
#include "platform/Component.h"

namespace lumo {

// One Flying play-state token, held by the object it sits on: taken by Take() and given back once,
// by Release() or when the object goes, whichever comes first. When the contact rules remove a
// flying ball they end its flight themselves, as for every shot; HandOver() records that the token
// went with them, so it is not given back a second time.
class FlightToken : public Component {
public:
    void Take();
    void Release();
    void HandOver() { held_ = false; }
    bool held() const { return held_; }

    void OnDestroy() override { Release(); }

private:
    bool held_ = false;
};

}  // namespace lumo
