#pragma once
#include <initializer_list>
#include <string>

namespace lumo {

// A shared library opened when first needed rather than at start: a headless run that never plays
// a sound or opens a page does not pay for loading and linking the audio and network libraries.
class LoadedLibrary {
public:
    // Opens the first of `names` (sonames) that loads; ok() says whether one did.
    explicit LoadedLibrary(std::initializer_list<const char*> names);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool ok() const { return handle_ != nullptr && missing_.empty(); }
    // Why it cannot be used: the library did not load, or the first symbol it lacks.
    const std::string& error() const { return error_; }

    // Sets `fn` to the library's `name`; a missing symbol leaves it null and makes ok() false.
    template <class F>
    void Bind(F*& fn, const char* name) {
        fn = reinterpret_cast<F*>(Symbol(name));
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_, missing_;
};

}  // namespace lumo
