// The form's photo row of a return: three slots side by side. A slot holding a photo shows it; the
// first free slot shows the "add_image" button; later free slots are hidden. A tap on a slot's
// button goes to the delegate (chooseImage01 to chooseImage03).
#pragma once

#include "Order/Refund/RefundRowDelegates.h"

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace veltrox {

class RefundPhotos;

class ChooseImagesCell : public platform::TableViewCell {
public:
    static std::shared_ptr<ChooseImagesCell> loadFromNib();

    std::shared_ptr<platform::View> view01, view02, view03;
    std::shared_ptr<platform::ImageView> imgView01, imgView02, imgView03;
    std::shared_ptr<platform::Button> btn01, btn02, btn03;
    std::weak_ptr<ChooseImageDelegate> delegate;

    // Shows `photos` in the slots.
    void showPhotos(const RefundPhotos& photos);
    void chooseImg01();
    void chooseImg02();
    void chooseImg03();
    void layoutSubviews() override;
    std::string className() const override { return "ChooseImagesCell"; }

private:
    ChooseImagesCell();
};

} // namespace veltrox
