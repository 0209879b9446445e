#pragma once
#include <string>

#include "platform/Component.h"

namespace lumo {

// A component that talks to the game's server: where it is and which version of its interface to
// ask for. Both are deployment settings ("server.root_url", "server.version_api" in settings.json)
// unless the scene gives them. An empty root address means the game asks no server at all.
class ConnectServer : public Component {
public:
    ConnectServer();
    ConnectServer(std::string rootUrl, std::string versionAPI);

    std::string rootUrl;
    std::string versionAPI;
};

}  // namespace lumo
