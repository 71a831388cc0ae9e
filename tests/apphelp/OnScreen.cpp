/*
 * Reads what the inspector finds in sight and moves lists by dragging them, so tests judge the
 * display rather than the model. idIn is the lookup behind the header, footer and id-based text
 * readers, and it keeps to descendants of the view it is given. Both pulls first check that the
 * list can be pulled, then work out the content offset to drag to. Since texts are read from
 * visible labels, a row has to be scrolled into view before it is read.
 */
#include "tests/apphelp/OnScreen.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrox::test {

std::shared_ptr<platform::TableView> listById(const std::string& id) {
    // The cast also gives nullptr when the id belongs to a view that is not a table.
    return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId(id));
}

std::set<std::string> textsIn(const platform::View& view) {
    // A set drops duplicates and sorts by bytes, so neither how often a text shows nor its place
    // on the screen survives.
    std::set<std::string> texts;
    for (const auto& shown : platform::Inspector::visibleViews())
        if (auto label = std::dynamic_pointer_cast<platform::Label>(shown);
            label && label->isDescendantOfView(&view) && !label->text().empty())
            texts.insert(label->text());
    return texts;
}

namespace {

// How far past the room a pull needs a finger goes on.
constexpr double kPullBeyond = 10;

::testing::AssertionResult pullable(const std::shared_ptr<platform::TableView>& list, const char* what) {
    // A null list is accepted here and reported as a failure, so callers can pass the result of
    // listById unchecked.
    if (!list || !platform::Inspector::isVisible(*list))
        return ::testing::AssertionFailure() << "no list in sight to pull " << what;
    if (!list->isScrollEnabled()) return ::testing::AssertionFailure() << "the list does not scroll";
    return ::testing::AssertionSuccess();
}

std::string shownText(const platform::View& list, const std::string& id) {
    auto shown = idIn(list, id);
    return shown ? shown->displayedText() : "";
}

} // namespace

::testing::AssertionResult pullDown(const std::shared_ptr<platform::TableView>& list) {
    if (auto ok = pullable(list, "down"); !ok) return ok;
    double top = -list->contentInset().top - platform::RefreshHeader::height - kPullBeyond;
    // Content shorter than the list: the footer loads more wherever the list is let go with the
    // room under the content in view, so the finger pulls on until that room is out of view too.
    double footerInView = list->contentSize().height + list->contentInset().bottom +
                          platform::RefreshFooter::height - list->bounds().height();
    // The lower target wins. If header and footer were 60 and 40 pt high, without insets, in a 500
    // pt list: 2000 pt of content gives min(-70, 1530) = -70, while 100 pt gives min(-70, -370) =
    // -370.
    top = std::min(top, footerInView - kPullBeyond);
    platform::Inspector::drag(list, {list->contentOffset().x, top});
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult pullUp(const std::shared_ptr<platform::TableView>& list) {
    if (auto ok = pullable(list, "up"); !ok) return ok;
    if (list->contentSize().height <= 0) {
        // Nothing to drag past: the footer shows at the top of the empty list and takes a tap.
        auto footer = idIn(*list, "refreshFooter");
        // The footer must be both in sight and take the tap; either one missing fails the pull.
        if (!footer || !platform::Inspector::tap(footer))
            return ::testing::AssertionFailure() << "no footer in sight on the empty list";
        return ::testing::AssertionSuccess();
    }
    // The bottom of what shows past the end of the content and the footer's room.
    double end = list->contentSize().height + list->contentInset().bottom + platform::RefreshFooter::height -
                 list->bounds().height();
    // The larger value keeps the finger moving towards the end when the content is short. With a
    // 40 pt footer and a 500 pt list at offset 0, 100 pt of content gives end -360 and a target of
    // 10; 2000 pt gives 1540 and a target of 1550.
    platform::Inspector::drag(
        list, {list->contentOffset().x, std::max(end, list->contentOffset().y) + kPullBeyond});
    return ::testing::AssertionSuccess();
}

std::string headerText(const platform::View& list) {
    return shownText(list, "refreshHeader");
}

std::string footerText(const platform::View& list) {
    return shownText(list, "refreshFooter");
}

bool showsLoading(const platform::View& list) {
    // These are exact matches on the whole text, so a change of wording in the header or footer
    // makes this answer false.
    return headerText(list) == "正在刷新数据中..." || footerText(list) == "正在加载更多的数据...";
}

std::vector<std::string> rowTexts(platform::TableView& list, int section, const std::string& prefix) {
    std::vector<std::string> out;
    for (int row = 0; row < list.numberOfRowsInSection(section); ++row) {
        // Scrolling without animation and laying out at once puts the cell in place before it is
        // asked for.
        list.scrollToRowAtIndexPath({section, row}, platform::TableViewScrollPosition::None, false);
        list.layoutIfNeeded();
        auto cell = list.cellForRowAtIndexPath({section, row});
        std::string found = "(no text)";
        if (cell)
            for (const auto& text : textsIn(*cell))
                if (text.rfind(prefix, 0) == 0) {
                    // textsIn is sorted, so among several matches the lowest in byte order is
                    // taken. An empty prefix matches whichever text comes first.
                    found = text;
                    break;
                }
        out.push_back(found);
    }
    return out;
}

std::shared_ptr<platform::TableView> SegmentedLists::table(int64_t index) const {
    return std::dynamic_pointer_cast<platform::TableView>(
        platform::Inspector::findId(name + "Table" + std::to_string(index)));
}

std::shared_ptr<platform::ScrollView> SegmentedLists::pages() const {
    return std::dynamic_pointer_cast<platform::ScrollView>(platform::Inspector::findId(name + "Pages"));
}

bool SegmentedLists::showsEmpty(int64_t index) const {
    return platform::Inspector::findId(name + "Empty" + std::to_string(index)) != nullptr;
}

std::shared_ptr<platform::View> idIn(const platform::View& view, const std::string& id) {
    for (const auto& shown : platform::Inspector::visibleViews())
        if (shown->accessibilityIdentifier() == id && shown->isDescendantOfView(&view)) return shown;
    return nullptr;
}

std::string textOf(const platform::View& view, const std::string& id) {
    auto label = std::dynamic_pointer_cast<platform::Label>(idIn(view, id));
    // A visible view with this id that is not a label gives the same "<no id>" text as a missing
    // one.
    return label ? label->text() : "<no " + id + ">";
}

platform::Color colourOf(const platform::View& view, const std::string& text) {
    for (const auto& shown : platform::Inspector::findAllText(text))
        if (auto label = std::dynamic_pointer_cast<platform::Label>(shown);
            label && label->isDescendantOfView(&view))
            return label->textColor();
    // The failure is recorded without stopping the test, and the caller goes on with a default
    // colour.
    ADD_FAILURE() << "no label shows " << text;
    return {};
}

} // namespace veltrox::test
