// What an opener handed a content screen before pushing it, by the name of its field, whatever the
// screen: a topic's "newsId"; a gallery's "pId", "webImgIndex", "webImgList" (as JSON text) and
// "favorInfo.<field>". The empty text when the screen has no such field or was handed nothing.
#pragma once

#include <memory>
#include <string>

namespace platform {
class ViewController;
}

namespace veltrox::test {

std::string handedOver(const std::shared_ptr<platform::ViewController>& screen, const std::string& key);

} // namespace veltrox::test
