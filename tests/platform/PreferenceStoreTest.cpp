/*
 * Runs one set of checks against the in-memory and the SQLite preference store, and separately
 * checks how the process-wide current store is swapped. The bool parameter picks the store, and
 * Reopen stands between writing and reading: for SQLite it closes and reloads the file, for memory
 * it leaves the object alone. A typical test writes, calls Save, calls Reopen and then reads, so
 * that the disk run reads back what reached the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace lumo {
namespace {

// Both stores must behave the same; the file store also after a reopen.
class StoreTest : public testing::TestWithParam<bool> {
protected:
    bool onDisk() const { return GetParam(); }
    void SetUp() override { Reopen(); }
    // Closes the store (committing) and opens it again; the memory store just stays.
    void Reopen() {
        if (onDisk()) {
            // The old store has to be gone before the same file is opened again. Without this
            // reset, Open would run while the old store was still alive, since the assignment
            // destroys it afterwards.
            store.reset();
            store = SqlitePreferenceStore::Open(dir.File("prefs.sqlite"));
        } else if (!store) {
            store = std::make_unique<MemoryPreferenceStore>();
        }
    }
    // Declared before the store because members are destroyed in reverse order: the store closes
    // its file first, and the folder goes after it.
    test::TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(char(i));
    return s;
}

// Lets floats be compared by bit pattern, as == would call -0 equal to 0 and a NaN unequal to
// itself.
uint32_t BitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TEST_P(StoreTest, KeepsEveryValueExactly) {
    const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()};
    const float floats[] = {0.f,
                            -0.f,
                            0.1f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The explicit length 10 counts the nul (3 + 1 + 6); without it the string would stop at
    // "nul".
    const std::string strings[] = {"",
                                   "plain",
                                   std::string("nul\0inside", 10),
                                   "\xFF\xFE not UTF-8",
                                   "\xED\xA0\x80 lone surrogate",
                                   AllBytes(),
                                   std::string(1 << 20, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store->SetString("s" + std::to_string(i), strings[i]);
    store->SetString(AllBytes(), "any key");
    store->Save();
    Reopen();
    // 42 is not among the stored ints, so a lost key shows up as a mismatch and cannot pass for a
    // stored 0.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(BitsOf(store->GetFloat("f" + std::to_string(i), 42)), BitsOf(floats[i])) << i;
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_TRUE(store->GetString("s" + std::to_string(i), "?") == strings[i]) << i;
    EXPECT_EQ(store->GetString(AllBytes()), "any key");
}

TEST_P(StoreTest, AGetterOfAnotherTypeReadsTheDefault) {
    store->SetInt("n", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "7");
    store->Save();
    Reopen();
    EXPECT_EQ(store->GetString("n", "d"), "d");
    EXPECT_EQ(store->GetFloat("n", -1), -1);
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetInt("absent", -1), -1);
    store->SetString("n", "now text");  // a write may change the type
    store->Save();
    Reopen();
    EXPECT_EQ(store->GetString("n"), "now text");
    EXPECT_EQ(store->GetInt("n", -1), -1);
}

TEST_P(StoreTest, DeleteKeyAndDeleteAllLastAcrossSaves) {
    for (const char* k : {"a", "b", "c"}) store->SetInt(k, 1);
    store->Save();
    // This key is already saved, so the next Save has to erase it on disk and not merely drop a
    // pending write.
    store->DeleteKey("b");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("b"));
    store->Save();
    Reopen();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    store->DeleteAll();
    store->SetInt("after", 2);  // written after the clear, so it survives it
    EXPECT_FALSE(store->HasKey("a"));
    store->Save();
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 2);
}

TEST_P(StoreTest, RefusesOversizedKeysAndValuesAndKeepsTheOldValue) {
    store->SetString("big", "old");
    // One byte over the limit. The message below gives 16777217, so kMaxBytes is 16777216, or
    // 2^24.
    std::string huge(PreferenceStore::kMaxBytes + 1, 'v');
    try {
        store->SetString("big", huge);
        ADD_FAILURE() << "no error";
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("\"big\" is 16777217 bytes long"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(store->SetInt(huge, 1), PreferenceStoreError);
    store->Save();
    Reopen();
    EXPECT_EQ(store->GetString("big"), "old");
    store->SetString("big", std::string(PreferenceStore::kMaxBytes, 'v'));  // exactly the limit is fine
    store->Save();
    Reopen();
    EXPECT_EQ(store->GetString("big").size(), PreferenceStore::kMaxBytes);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Sqlite" : "Memory"; });

TEST(PreferenceStoreCurrent, IsAMemoryStoreUntilOneIsInstalled) {
    // Install hands back the store it replaces, so previous can be put back at the end for later
    // tests. With nullptr installed, Current has to supply a memory store itself.
    auto previous = PreferenceStore::Install(nullptr);
    PreferenceStore::Current().SetInt("k", 1);
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&PreferenceStore::Current()), nullptr);
    auto mine = std::make_unique<MemoryPreferenceStore>();
    auto* raw = mine.get();
    auto fallback = PreferenceStore::Install(std::move(mine));
    // The write of "k" went to the fallback, which now belongs to the caller; the new store starts
    // without it.
    EXPECT_EQ(fallback->GetInt("k"), 1);
    EXPECT_EQ(&PreferenceStore::Current(), raw);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("k"));
    PreferenceStore::Install(std::move(previous));
}

}  // namespace
}  // namespace lumo
