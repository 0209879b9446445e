/*
 * Checks web addresses and hands the accepted ones to SDL. Open runs IsAllowed, records the
 * address in a process-wide state and then calls SDL only if UseBrowser has switched the browser
 * on. With it off, Open ends after recording and reports success.
 */
#include "platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/Log.h"
#include "platform/SdlLibrary.h"

namespace lumo {

namespace {

struct OpenerState {
    bool browser = false;
    std::vector<std::string> opened;
};

// Built on the first call, so it is ready even if another static object's constructor gets here
// first.
OpenerState& State() {
    static OpenerState state;
    return state;
}

constexpr const char* kScheme = "https://";

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    const std::string scheme = kScheme;
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(url[i]))) != scheme[i]) return false;
    // A host must follow the scheme.
    const char first = url[scheme.size()];
    if (first == '/' || first == '?' || first == '#') return false;
    // Spaces and control characters have no place in an address; non-ASCII bytes (an address with
    // accented letters in its path) may stay.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warn("Refused to open \"" + url + "\": only https:// addresses are opened.");
        return false;
    }
    OpenerState& s = State();
    // Recorded before SDL is tried, so an address that then fails to open stays in the list.
    s.opened.push_back(url);
    if (!s.browser) return true;
    const SdlLibrary& sdl = SdlLibrary::Get();
    if (!sdl.ok()) {
        Log::Warn("Could not open " + url + ": " + sdl.error());
        return false;
    }
    if (sdl.OpenURL(url.c_str()) != 0) {
        Log::Warn("Could not open " + url + ": " + sdl.GetError());
        return false;
    }
    return true;
}

void UrlOpener::UseBrowser(bool on) {
    State().browser = on;
}

bool UrlOpener::usingBrowser() {
    return State().browser;
}

// The reference is to the live list: a later Open adds to it and ClearOpened empties it.
const std::vector<std::string>& UrlOpener::Opened() {
    return State().opened;
}

void UrlOpener::ClearOpened() {
    State().opened.clear();
}

}  // namespace lumo
