#include "platform/LoadedLibrary.h"

#include <dlfcn.h>

namespace lumo {

LoadedLibrary::LoadedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Never unmapped: a library's own one-time state (and the memory it points at) stays valid to exit.
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (handle_) return;
        const char* why = dlerror();
        if (error_.empty()) error_ = why ? why : std::string(name) + " could not be loaded";
    }
}

LoadedLibrary::~LoadedLibrary() {
    if (handle_) dlclose(handle_);
}

void* LoadedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* p = dlsym(handle_, name);
    if (!p && missing_.empty()) {
        missing_ = name;
        error_ = std::string("the library has no ") + name;
    }
    return p;
}

}  // namespace lumo
