// The WiFiService service class (class operations only).
#pragma once

namespace veltrox {

class WiFiService {
public:
    // Cancels every pending API request, whichever service issued it; neither of their callbacks
    // runs.
    static void cancelRequst();
};

} // namespace veltrox
