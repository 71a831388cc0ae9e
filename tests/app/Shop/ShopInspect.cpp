#include "tests/app/Shop/ShopInspect.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

namespace veltrox::test {

std::shared_ptr<platform::TableView> listById(const std::string& id) {
    return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId(id));
}

std::set<std::string> textsIn(const platform::View& view) {
    std::set<std::string> texts;
    for (const auto& shown : platform::Inspector::visibleViews())
        if (auto label = std::dynamic_pointer_cast<platform::Label>(shown);
            label && label->isDescendantOfView(&view) && !label->text().empty())
            texts.insert(label->text());
    return texts;
}

} // namespace veltrox::test
