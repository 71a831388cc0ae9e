/*
 * Finds views on screen by identifier or text for the order tests, and turns a failed lookup into
 * a null, a marker text or a reported failure.
 */
#include "tests/app/Order/OrderInspect.h"

#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace veltrox::test {

// The identifier joins name, kind and index: the name "order" and index 2 give "orderTable2". A
// view of another type gives null, just like a missing one.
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
    // The marker names the missing identifier in the failed comparison. A view that isn't a label
    // gives it too.
    return label ? label->text() : "<no " + id + ">";
}

platform::Color colourOf(const platform::View& view, const std::string& text) {
    for (const auto& shown : platform::Inspector::findAllText(text))
        if (auto label = std::dynamic_pointer_cast<platform::Label>(shown);
            label && label->isDescendantOfView(&view))
            return label->textColor();
    // The failure is non-fatal, so the caller goes on with a default colour.
    ADD_FAILURE() << "no label shows " << text;
    return {};
}

} // namespace veltrox::test
