// The frame the order pages share: a table filling the page under the navigation bar, on the page
// grey without separator lines (each row draws its own hairline), and the "加载中..." overlay over it.
//
//     OrderPage::build(*this, myTableView, HUD);
#pragma once

#include "platform/ui/Forward.h"

#include <memory>

namespace veltrox {

class OrderPage {
public:
    OrderPage() = delete;
    static void build(platform::ViewController& page, std::shared_ptr<platform::TableView>& table,
                      std::shared_ptr<platform::ProgressHUD>& hud);
};

} // namespace veltrox
