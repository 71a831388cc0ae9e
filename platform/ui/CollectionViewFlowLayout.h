// The flow layout of a collection view: items of a size (or of the delegate's sizes) placed in
// lines across the view, the next line below (vertical scrolling) or to the right (horizontal),
// with spacing, section insets and optional section headers and footers.
#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>

namespace platform {

enum class ScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
public:
    static std::shared_ptr<CollectionViewFlowLayout> create() {
        return std::shared_ptr<CollectionViewFlowLayout>(new CollectionViewFlowLayout());
    }
    // By default 50 x 50 items, 10 points between lines and items, no insets, vertical.
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    // Height (vertical) or width (horizontal) of section headers and footers; zero: none.
    Size headerReferenceSize;
    Size footerReferenceSize;
    ScrollDirection scrollDirection = ScrollDirection::Vertical;

private:
    CollectionViewFlowLayout() = default;
};

} // namespace platform
