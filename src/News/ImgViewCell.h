// The header image row of a special topic ("ImgViewCell", reuse identifier "imgViewCell"): one
// picture across the row.
#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
}

namespace veltrox {

class ImgViewCell : public platform::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "imgViewCell";
    static std::shared_ptr<ImgViewCell> create();

    std::shared_ptr<platform::ImageView> imgView;

    void layoutSubviews() override;
    std::string className() const override { return "ImgViewCell"; }

private:
    ImgViewCell();
};

} // namespace veltrox
