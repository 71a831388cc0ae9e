// What the order detail page shows for an order record, without a screen: the status number the
// page derives from the status text, the sections that the status and the kind of order (goods
// delivered to an address, or virtual goods such as vouchers) call for, and the title-and-value
// rows of the information section. The action row's buttons follow the server's own action code.
//
//     int64_t status = OrderDetailLayout::getOrderStatus(record);          // "待收货" -> 4
//     auto sections = OrderDetailLayout::sections(status, isVirtual);      // goods, info, receiver, ...
#pragma once

#include "Model/OrderDetail.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrox {

class OrderDetailLayout {
public:
    OrderDetailLayout() = delete;

    enum class Section { Goods, Info, Receiver, Memo, Delivery, Action };

    // The status number of the record (OrderStatus::of(record).number()).
    static int64_t getOrderStatus(const OrderDetail& record);
    // Whether the record is of virtual goods ("order_online_state" other than "1").
    static bool isVirtualOrder(const OrderDetail& record);
    // The sections, in order; none for a combination the shop does not use.
    static std::vector<Section> sections(int64_t status, bool isVirtual);

    // The voucher codes of the record (none unless "ticket_code" is a list) and one of them, the
    // empty text when `index` is past the end or the entry is null.
    static size_t ticketCount(const OrderDetail& record);
    static std::string ticketCode(const OrderDetail& record, size_t index);

    // The rows of the information section: while the vouchers are collapsed a list of three or
    // more ends with the "查看更多消费券" link instead of the third code.
    struct Info {
        int64_t status = 0;
        bool isVirtual = false;
        bool expanded = false;
    };
    static int infoRowCount(const OrderDetail& record, Info info);

    struct InfoRow {
        std::string title, value;
        bool isMoreLink = false; // the "查看更多消费券" row
        bool isStatus = false;   // row 0: coloured by its status, and for a refund a link to its details
        double bottomInset = 15; // of the row's hairline
    };
    static InfoRow infoRow(const OrderDetail& record, Info info, int row);

    // The order amount ("total_product_price" as a single-precision number, "%.2f").
    static std::string amount(const OrderDetail& record);

    // The action row's buttons for the server's action code: each button's title, or nothing for a
    // hidden one; the after-sale actions outline the right button. A code the shop does not define
    // gives nothing: the row stays as it is.
    struct ActionButtons {
        std::optional<std::string> left, right;
        bool outlined = false;
        bool operator==(const ActionButtons&) const = default;
    };
    static std::optional<ActionButtons> actionButtons(int64_t code);
};

} // namespace veltrox
