// The BPushService service class (class operations only).
#pragma once

namespace veltrox {

class BPushService {
public:
    // Cancels every pending API request, whichever service issued it; neither of their callbacks
    // runs.
    static void cancelRequst();
};

} // namespace veltrox
