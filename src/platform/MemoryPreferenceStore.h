#pragma once
#include <unordered_map>

#include "platform/PreferenceStore.h"

namespace lumo {

// A store that lives in memory only: the default before a file is opened, and what tests use.
class MemoryPreferenceStore : public PreferenceStore {
public:
    const Value* Find(const std::string& key) const override;
    void Save() override { ++saves_; }
    // How often Save was called (tests check that a writer flushes).
    int saveCount() const { return saves_; }
    size_t size() const { return values_.size(); }

protected:
    void Write(const std::string& key, Value value) override { values_[key] = std::move(value); }
    void Erase(const std::string& key) override { values_.erase(key); }
    void Clear() override { values_.clear(); }

private:
    std::unordered_map<std::string, Value> values_;
    int saves_ = 0;
};

}  // namespace lumo
