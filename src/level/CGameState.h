#pragma once
#include <array>

#include "record/CommonConst.h"
#include "platform/Image.h"

namespace lumo {

// Social profile pictures for the map, cached for the run.
struct CGameState {
    static ImagePtr userAvatar;                                                 // none at start
    static std::array<ImagePtr, CommonConst::MAX_FRIEND_IN_MAP> friendAvatars;  // all none at start
};

}  // namespace lumo
