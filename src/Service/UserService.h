// The UserService service class (class operations only).
#pragma once

namespace veltrox {

class UserService {
public:
    // Cancels every pending API request, whichever service issued it; neither of their callbacks
    // runs. It also stops pending uploads to the file server.
    static void cancelRequst();
};

} // namespace veltrox
