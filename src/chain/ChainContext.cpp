/*
 * Keeps one program-wide pointer to the live context, set by Claim and cleared by Release;
 * constructing a context alone doesn't make it current.
 */
#include "chain/ChainContext.h"

#include <cstdlib>

#include "platform/Log.h"

namespace lumo {

namespace {
uint64_t nextSerial = 1;
}

ChainContext* ChainContext::current_ = nullptr;

ChainContext* ChainContext::Current() {
    return current_;
}

ChainContext& ChainContext::Get() {
    if (!current_) {
        Log::Error(
            "Chain code ran with no level context: a level scene (or a test) must hold one while "
            "balls and chains live");
        std::abort();
    }
    return *current_;
}

ChainContext::ChainContext() : serial_(nextSerial++) {}

ChainContext::~ChainContext() {
    Release();
}

bool ChainContext::Claim() {
    // Claiming again while already current succeeds and changes nothing.
    if (current_ == this) return true;
    if (current_) {
        Log::Error("A second level context was refused: one level is still alive");
        return false;
    }
    current_ = this;
    return true;
}

void ChainContext::Release() {
    // A context that was refused the place must not clear the holder's pointer when it is
    // destroyed.
    if (current_ == this) current_ = nullptr;
}

}  // namespace lumo
