#pragma once
#include <string>
#include <vector>

namespace lumo {

// Opens a web address in the player's browser (the store page, the developer's page). Only secure
// web addresses are handed on: "https://", a host, and nothing that is not a printable character;
// anything else is refused with a log line. The address goes to the system's opener directly, never
// through a shell. Until a window run switches the browser on, addresses are only recorded: headless
// runs and tests never open a browser.
class UrlOpener {
public:
    // True for an address Open would hand on.
    static bool IsAllowed(const std::string& url);
    // Refused (false, with a log line) unless allowed; otherwise recorded and, with the browser on,
    // opened. False also when the system could not open it.
    static bool Open(const std::string& url);

    // A window run opens addresses for real; off by default.
    static void UseBrowser(bool on);
    static bool usingBrowser();

    // Every address handed on since the last Clear, oldest first.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace lumo
