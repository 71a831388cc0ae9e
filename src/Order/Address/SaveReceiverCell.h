// The last row of the address editor: the default toggle with its check image, the save button and
// (when an existing address is changed) the delete button. The buttons call the row's delegates,
// held weakly.
#pragma once

#include "Order/Address/ReceiverCellDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace veltrox {

class SaveReceiverCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "saveCell";
    static constexpr double rowHeight = 150;
    static std::shared_ptr<SaveReceiverCell> loadFromNib();

    std::shared_ptr<platform::Button> saveBtn, delBtn, defaultBtn;
    std::shared_ptr<platform::ImageView> checkImg;
    std::weak_ptr<SaveReceiverCellDelegate> delegate;
    std::weak_ptr<DelReceiverCellDelegate> delReceiverCellDelegate;

    void save();
    void deleteReceiver();
    // Flips the default toggle and its check image.
    void setDefault();
    // Shows the toggle as `selected` ("check_true") or not ("check_false").
    void showDefault(bool selected);

    void layoutSubviews() override;
    std::string className() const override { return "SaveReceiverCell"; }

private:
    SaveReceiverCell();
};

} // namespace veltrox
