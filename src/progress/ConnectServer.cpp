#include "progress/ConnectServer.h"

#include "platform/Settings.h"

namespace lumo {

ConnectServer::ConnectServer()
    : ConnectServer(Settings::Current().GetString("server.root_url"),
                    Settings::Current().GetString("server.version_api", "1.0")) {}

ConnectServer::ConnectServer(std::string rootUrl, std::string versionAPI)
    : rootUrl(std::move(rootUrl)), versionAPI(std::move(versionAPI)) {}

}  // namespace lumo
