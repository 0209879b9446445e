#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/PreferenceStoreError.h"

namespace lumo {

// The platform's persistent key-value store: string keys, each holding an int, a float or a
// string (strings are byte strings: any content, NUL bytes included). A getter of one type on a
// key that holds another type returns the default, as an absent key does.
//
// Writes change the store at once for every reader; Save() makes them durable. A backend that
// writes to disk commits all writes since the previous Save in one transaction, so a crash keeps
// either everything up to the last Save that returned or (during a Save) that Save as a whole.
// Keys and strings longer than kMaxBytes are refused with PreferenceStoreError.
class PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    virtual ~PreferenceStore();

    bool HasKey(const std::string& key) const { return Find(key) != nullptr; }
    void DeleteKey(const std::string& key) { Erase(key); }
    void DeleteAll() { Clear(); }

    void SetInt(const std::string& key, int32_t value);
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // nullptr when the key is absent.
    virtual const Value* Find(const std::string& key) const = 0;
    // Throws PreferenceStoreError when the commit fails; the writes stay pending for the next Save.
    virtual void Save() = 0;
    // True when the store opened but nothing can be committed (a read-only file or folder).
    virtual bool IsReadOnly() const { return false; }

    // The store the game uses. Until one is installed this is an empty in-memory store, so tests
    // and tools that never open a file still run (and write nothing to disk).
    static PreferenceStore& Current();
    // Makes `store` current and returns the previous one (nullptr when none was ever used).
    // Installing nullptr goes back to a fresh in-memory store on the next Current().
    static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);

protected:
    void Put(const std::string& key, Value value);
    virtual void Write(const std::string& key, Value value) = 0;
    virtual void Erase(const std::string& key) = 0;
    virtual void Clear() = 0;
};

}  // namespace lumo
