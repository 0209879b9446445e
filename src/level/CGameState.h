#pragma once
#include <array>

#include "platform/Image.h"
#include "record/CommonConst.h"

namespace lumo {

// Social profile pictures for the map, cached for the run.
struct CGameState {
    static ImagePtr userAvatar;                                                 // none at start
    static std::array<ImagePtr, CommonConst::MAX_FRIEND_IN_MAP> friendAvatars;  // all none at start
};

}  // namespace lumo
