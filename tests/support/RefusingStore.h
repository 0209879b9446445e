#pragma once
#include <map>
#include <string>

#include "platform/PreferenceStore.h"

namespace lumo::test {

// An in-memory store whose commits can be refused, as a full disk or a read-only folder refuses
// them. `disk` holds what the last accepted commit left; a refused one leaves it as it was.
class RefusingStore : public PreferenceStore {
public:
    bool refuse = false;
    bool readOnly = false;
    std::map<std::string, Value> disk;
    int commits = 0;
    int refusals = 0;

    const Value* Find(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    // Like the file store, a commit with nothing pending does nothing.
    void Save() override {
        if (!pending_) return;
        if (refuse || readOnly) {
            ++refusals;
            throw PreferenceStoreError("could not save the preferences: database or disk is full");
        }
        disk = values_;
        pending_ = false;
        ++commits;
    }
    bool IsReadOnly() const override { return readOnly; }
    // What the last accepted commit left under `key` ("" when absent).
    std::string OnDisk(const std::string& key) const {
        auto it = disk.find(key);
        auto* s = it == disk.end() ? nullptr : std::get_if<std::string>(&it->second);
        return s ? *s : "";
    }

protected:
    void Write(const std::string& key, Value value) override {
        values_[key] = std::move(value);
        pending_ = true;
    }
    void Erase(const std::string& key) override {
        values_.erase(key);
        pending_ = true;
    }
    void Clear() override {
        values_.clear();
        pending_ = true;
    }

private:
    std::map<std::string, Value> values_;
    bool pending_ = false;
};

}  // namespace lumo::test
