/*
 * Lays typed setters and getters over the virtual Write and Find, and holds the slot with the
 * current store. Setters go through Put, which checks sizes before anything is written, so a
 * refused value leaves the store as it was. Getters convert nothing: an int read with GetFloat
 * gives the default.
 */
#include "platform/PreferenceStore.h"

#include "platform/MemoryPreferenceStore.h"

namespace lumo {

namespace {
std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// The limit is inclusive: 16,777,216 bytes pass and one more throws. The message quotes at most 64
// bytes of the key, since the key itself may be the oversized part.
void CheckSize(const std::string& key, size_t bytes, const char* what) {
    if (bytes <= PreferenceStore::kMaxBytes) return;
    throw PreferenceStoreError("preference " + std::string(what) + " for key \"" + key.substr(0, 64) +
                               "\" is " + std::to_string(bytes) + " bytes long; the store takes at most " +
                               std::to_string(PreferenceStore::kMaxBytes));
}
}  // namespace

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Put(const std::string& key, Value value) {
    CheckSize(key, key.size(), "key");
    if (auto* s = std::get_if<std::string>(&value)) CheckSize(key, s->size(), "value");
    Write(key, std::move(value));
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Put(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto* v = Find(key);
    auto* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto* v = Find(key);
    auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto* v = Find(key);
    auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

PreferenceStore& PreferenceStore::Current() {
    auto& slot = Slot();
    // Also reached after Install(nullptr), which leaves the slot empty.
    if (!slot) slot = std::make_unique<MemoryPreferenceStore>();
    return *slot;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
    // Ownership of the old store passes to the caller, so a reference taken earlier from Current()
    // lasts only as long as the caller keeps it.
    auto previous = std::move(Slot());
    Slot() = std::move(store);
    return previous;
}

}  // namespace lumo
