// A row of the favourites list: the favourite's title on one line, 50 points high.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

namespace veltrox {

class MyCollectionCell : public platform::TableViewCell {
public:
    static constexpr double rowHeight = 50;
    static constexpr const char* reuseIdentifier = "myCollectionCell";

    // The "MyCollectionCell" layout.
    static std::shared_ptr<MyCollectionCell> loadFromNib();

    std::shared_ptr<platform::Label> titile;

    void layoutSubviews() override;
    std::string className() const override { return "MyCollectionCell"; }

private:
    MyCollectionCell();
};

} // namespace veltrox
