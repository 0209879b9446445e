/*
 * Opens web pages whose addresses come from the settings. Both addresses go through UsableUrl on
 * each request, so an empty string is the one case callers must handle.
 */
#include "services/StorePage.h"

#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "progress/CPlayerPrefs.h"
#include "progress/JobWorker.h"

namespace lumo {

namespace {

std::string UsableUrl(const std::string& setting) {
    const std::string url = Settings::Current().GetString(setting);
    return UrlOpener::IsAllowed(url) ? url : std::string();
}

}  // namespace

std::string StorePage::RateUrl() {
    return UsableUrl(RATE_URL_SETTING);
}

std::string StorePage::DeveloperUrl() {
    return UsableUrl(DEVELOPER_URL_SETTING);
}

bool StorePage::IsRated() {
    return CPlayerPrefs::GetBool(RATE_GAME, false);
}

void StorePage::RateGame() {
    const std::string url = RateUrl();
    if (url.empty()) return;
    JobWorker::Link2Store();
    UrlOpener::Open(url);
    // Records that the page was requested, whatever came of it; the result of Open is not looked
    // at.
    CPlayerPrefs::SetBool(RATE_GAME, true);
}

void StorePage::OpenDeveloperPage() {
    const std::string url = DeveloperUrl();
    if (!url.empty()) UrlOpener::Open(url);
}

}  // namespace lumo
