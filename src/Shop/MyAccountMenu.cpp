/*
 * Keeps the hub's menu in one fixed table and answers both lookups from it.
 */
#include "Shop/MyAccountMenu.h"

namespace veltrox {

namespace {

// By section and row.
const MyAccountMenu::Row kMenu[2][3] = {
    {{"我的订单", "my_dingdan", "myOrdersController"},
     {"我的消费券", "my_xiaofeiquan", "myVouchersController"},
     {"我的抽奖", "my_choujiang", "myLotteryController"}},
    {{"收货地址", "receive_address", "receiverListController"}},
};

} // namespace

const MyAccountMenu::Row* MyAccountMenu::row(platform::IndexPath path) {
    // Section 1 has one filled slot and two null ones, hence its limit of 0: {1, 1} gives nullptr,
    // not an empty row.
    if (path.section < 0 || path.section > 1 || path.row < 0 || path.row > (path.section == 0 ? 2 : 0))
        return nullptr;
    return &kMenu[path.section][path.row];
}

std::string MyAccountMenu::sceneForRow(platform::IndexPath path) {
    const Row* found = row(path);
    return found ? found->sceneId : std::string();
}

} // namespace veltrox
