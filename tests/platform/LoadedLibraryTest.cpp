/*
 * Checks loading a shared library from a list of candidate names and binding function pointers
 * from it. A missing library or symbol does not throw: ok turns false and error names what failed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/LoadedLibrary.h"

namespace lumo {
namespace {

TEST(LoadedLibrary, TakesTheFirstNameThatLoadsAndBindsItsSymbols) {
    LoadedLibrary lib{"liblumo-no-such-library.so.9", "libc.so.6"};
    // The pointer's type comes from the declaration of strlen, so the bound function is called
    // with the right signature.
    decltype(&std::strlen) length = nullptr;
    lib.Bind(length, "strlen");
    ASSERT_TRUE(lib.ok()) << lib.error();
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);
}

TEST(LoadedLibrary, SaysWhyItCannotBeUsed) {
    struct Case {
        std::initializer_list<const char*> names;
        const char* symbol;
        const char* reason;
    };
    const Case cases[] = {
        {{"liblumo-no-such-library.so.9"}, "strlen", "liblumo-no-such-library.so.9"},
        {{"libc.so.6"}, "lumo_no_such_symbol", "lumo_no_such_symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LoadedLibrary lib(c.names);
        void (*fn)() = nullptr;
        lib.Bind(fn, c.symbol);
        EXPECT_FALSE(lib.ok());
        EXPECT_EQ(fn, nullptr);
        EXPECT_NE(lib.error().find(c.reason), std::string::npos) << lib.error();
    }
}

}  // namespace
}  // namespace lumo
