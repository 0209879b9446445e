/*
 * Looks keys up in memory; a returned pointer lasts until that entry is erased.
 */
#include "platform/MemoryPreferenceStore.h"

namespace lumo {

const PreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace lumo
