#include "chain/ChainContext.h"

#include "platform/Log.h"

namespace lumo {

ChainContext* ChainContext::current_ = nullptr;

ChainContext* ChainContext::Current() {
    return current_;
}

ChainContext::~ChainContext() {
    Release();
}

bool ChainContext::Claim() {
    if (current_ == this) return true;
    if (current_) {
        Log::Error("A second level context was refused: one level is still alive");
        return false;
    }
    current_ = this;
    return true;
}

void ChainContext::Release() {
    if (current_ == this) current_ = nullptr;
}

}  // namespace lumo
