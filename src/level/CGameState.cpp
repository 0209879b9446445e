/*
 * Holds the one definition of the picture slots shared through the header.
 */
#include "level/CGameState.h"

namespace lumo {

ImagePtr CGameState::userAvatar;
std::array<ImagePtr, CommonConst::MAX_FRIEND_IN_MAP> CGameState::friendAvatars;

}  // namespace lumo
