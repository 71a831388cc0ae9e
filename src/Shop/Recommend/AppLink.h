// A tap on a recommended app, wherever the app is listed: its link goes to the system's URL opener
// (never through a shell), and the download is counted under the topic id of the list it was in.
#pragma once

#include "Model/AppInfo.h"

#include <string>

namespace veltrox {

class AppLink {
public:
    AppLink() = delete;
    static void open(const AppInfo& app, const std::string& topicId);
};

} // namespace veltrox
