/*
 * Finds shop lists and reads their texts through the inspector, and starts their refreshes. Text
 * lookups begin from what the inspector finds on the whole screen and keep the labels that descend
 * from the given view, so rowTexts has to scroll each row into view before it reads it.
 */
#include "tests/app/Shop/ShopInspect.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

namespace veltrox::test {

std::shared_ptr<platform::TableView> listById(const std::string& id) {
    // The cast gives nullptr also when the id belongs to a view that is not a table.
    return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId(id));
}

std::set<std::string> textsIn(const platform::View& view) {
    // A set sorts the texts and drops repeats: two labels showing "0" count once, and screen order
    // is lost.
    std::set<std::string> texts;
    for (const auto& shown : platform::Inspector::visibleViews())
        if (auto label = std::dynamic_pointer_cast<platform::Label>(shown);
            label && label->isDescendantOfView(&view) && !label->text().empty())
            texts.insert(label->text());
    return texts;
}

std::shared_ptr<platform::Label> labelIn(const platform::View& view, const std::string& text) {
    for (const auto& shown : platform::Inspector::findAllText(text))
        if (auto label = std::dynamic_pointer_cast<platform::Label>(shown);
            label && label->isDescendantOfView(&view))
            return label;
    return nullptr;
}

::testing::AssertionResult pullDown(const std::shared_ptr<platform::TableView>& list) {
    if (!list || !list->refreshHeader()) return ::testing::AssertionFailure() << "no list to pull down";
    // Success means only that the refresh was started; a test still has to let the reply arrive.
    list->refreshHeader()->beginRefreshing();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult pullUp(const std::shared_ptr<platform::TableView>& list) {
    if (!list || !list->refreshFooter()) return ::testing::AssertionFailure() << "no list to pull up";
    list->refreshFooter()->beginRefreshing();
    return ::testing::AssertionSuccess();
}

std::vector<std::string> rowTexts(platform::TableView& list, int section, const std::string& prefix) {
    std::vector<std::string> out;
    // The count is read again on each pass, so rows that load during the scrolling are visited
    // too.
    for (int row = 0; row < list.numberOfRowsInSection(section); ++row) {
        list.scrollToRowAtIndexPath({section, row}, platform::TableViewScrollPosition::None, false);
        list.layoutIfNeeded();
        auto cell = list.cellForRowAtIndexPath({section, row});
        std::string found = "(no text)";
        // A row without a cell still adds its "(no text)", which keeps out[i] the text of row i.
        if (cell)
            for (const auto& text : textsIn(*cell))
                if (text.rfind(prefix, 0) == 0) {
                    found = text;
                    break;
                }
        out.push_back(found);
    }
    return out;
}

} // namespace veltrox::test
