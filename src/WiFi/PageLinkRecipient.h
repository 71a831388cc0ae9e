// A screen the in-app browser opens from a page: the special topic or the picture gallery a page's
// app link names ("specialController", "pictureListController"), and the gallery again for a tap
// on one of the page's pictures. The browser finds the screen by its scene id in the storyboard
// "Main" and hands it over through this interface, so it names no news screen itself.
#pragma once

#include <string>

namespace veltrox {

class PageLinkRecipient {
public:
    virtual ~PageLinkRecipient() = default;
    // The id of the content the link names: a topic's or a gallery's.
    virtual void setLinkedContentId(const std::string& id) = 0;
    // A page's pictures (the page's JSON text of an array) and the index of the one tapped, as the
    // page gives them. A screen that shows no pictures ignores them.
    virtual void setPagePhotos(const std::string& /*index*/, const std::string& /*list*/) {}
};

} // namespace veltrox
