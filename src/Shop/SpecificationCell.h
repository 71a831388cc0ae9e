// The goods page's specification chooser: each specification name on a line of its own, its
// values as buttons after it, wrapping to further lines aligned after the name. The current
// choice is pink; a value that cannot be chosen with the current choice is disabled. A tap records
// the value in the chooser's own choice and hands the whole choice to the delegate; the page lays
// the chooser out again once the server has answered, which moves the highlight.
//
// Row height after a layout: `usedHeight` = 32 x (lines) + 15.
#pragma once

#include "Shop/GoodsRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace veltrox {

class SpecificationCell : public platform::TableViewCell {
public:
    static std::shared_ptr<SpecificationCell> loadFromNib();

    double usedHeight = 0;
    std::weak_ptr<SpecificationCellDelegate> delegate;

    // Lays the chooser out from {"all": name -> every value (null: nothing is laid out and the
    // height only grows by 15), "def": name -> chosen value, "showSpecifications": name -> the
    // values that can be chosen now (an absent or empty list leaves every value enabled)}.
    void updateViewsWithDict(const nlohmann::json& dict);
    // The width of `text` in the 15-pt system font with 5-pt line spacing, at most the screen
    // width less 16.
    static double getWidthWithString(const std::string& text);

    void layoutSubviews() override;
    std::string className() const override { return "SpecificationCell"; }

private:
    SpecificationCell();
    void build();
    // The action of every value button (tag: the index of its name in keyList).
    void selectSpecification(platform::Control& button);

    std::vector<std::string> keyList;
    nlohmann::json defSpeDict = nlohmann::json::object();
    double usedWidth = 0;
    std::shared_ptr<platform::LayoutConstraint> bottomLineHeight;
    std::shared_ptr<platform::LayoutConstraint> bottomLineLeading;
    std::shared_ptr<platform::View> m_bottomLine;
    std::vector<std::shared_ptr<platform::View>> m_laidOut;
};

} // namespace veltrox
