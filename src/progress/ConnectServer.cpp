/*
 * Fills in the server's address and interface version, from the current settings by default, with
 * "1.0" passed as the version's fallback.
 */
#include "progress/ConnectServer.h"

#include "platform/Settings.h"

namespace lumo {

ConnectServer::ConnectServer()
    : ConnectServer(Settings::Current().GetString("server.root_url"),
                    Settings::Current().GetString("server.version_api", "1.0")) {}

ConnectServer::ConnectServer(std::string root, std::string version)
    : rootUrl(std::move(root)), versionAPI(std::move(version)) {}

}  // namespace lumo
