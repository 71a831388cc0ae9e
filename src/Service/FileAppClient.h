// The file client: envelopes with image uploads go to the file server (setting "fileBaseUrl").
// Made on first use; lives until the process ends.
#pragma once

#include "Service/HTTPClient.h"

namespace veltrox {

class FileAppClient : public HTTPClient {
public:
    static FileAppClient& sharedClient();

private:
    FileAppClient() = default;
};

} // namespace veltrox
