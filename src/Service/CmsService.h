// The CmsService service class (class operations only).
#pragma once

namespace veltrox {

class CmsService {
public:
    // Cancels every pending API request, whichever service issued it; neither of their callbacks
    // runs.
    static void cancelRequst();
};

} // namespace veltrox
