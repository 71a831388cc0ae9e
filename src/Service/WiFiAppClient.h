// The API client: every encrypted envelope goes to the API server (setting "apiBaseUrl").
// Made on first use; lives until the process ends.
#pragma once

#include "Service/HTTPClient.h"

namespace veltrox {

class WiFiAppClient : public HTTPClient {
public:
    static WiFiAppClient& sharedClient();

private:
    WiFiAppClient() = default;
};

} // namespace veltrox
