/*
 * Builds the carrier row of an order and, while it is not signed for, the notice with a tappable
 * phrase. loadXibWithOrderDetail() gets an empty cell from loadFromNib(), fills it from the record
 * and stops early for signed orders. The link is a button laid over the label's text; its tap goes
 * through extendTime() to the delegate, which the caller has to set, since the factory leaves it
 * empty.
 */
#include "Order/DeliveryMsgCell.h"

#include "Common/Views/ScreenKit.h"
#include "Model/ModelFill.h"
#include "Order/OrderRowStyle.h"

#include "platform/foundation/Dates.h"
#include "platform/graphics/Image.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace veltrox {

namespace {

constexpr int64_t kNoticeLead = 259200; // three days, in seconds
// The spaces belong to the phrase and count in the tinted range: 8 UTF-16 units in all.
constexpr const char* kLink = " 延长收货时间 ";

} // namespace

std::shared_ptr<DeliveryMsgCell> DeliveryMsgCell::loadFromNib() {
    auto cell = std::shared_ptr<DeliveryMsgCell>(new DeliveryMsgCell());
    cell->setBackgroundColor(platform::Color::white());
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->logoImgView = platform::ImageView::create({15, 15, 40, 40});
    cell->logoImgView->setContentMode(platform::ContentMode::ScaleAspectFit);
    cell->logoImgView->setImageNamed("empty_photo");
    cell->m_nameTitle = ScreenKit::label(14, OrderRowStyle::greyText(), "物流公司：");
    cell->m_codeTitle = ScreenKit::label(14, OrderRowStyle::greyText(), "运单编号：");
    cell->nameLbl = ScreenKit::label(14, OrderRowStyle::darkText());
    cell->codeLbl = ScreenKit::label(14, OrderRowStyle::darkText());
    cell->msgView = platform::View::create();
    cell->msgView->setAccessibilityIdentifier("deliveryNotice");
    cell->msgLbl = ScreenKit::label(13, OrderRowStyle::greyText());
    cell->msgLbl->setNumberOfLines(0);
    cell->m_link = platform::Button::create();
    cell->m_link->setAccessibilityIdentifier("extendTime");
    cell->m_link->addTarget(cell, platform::ControlEvent::TouchUpInside, &DeliveryMsgCell::extendTime);
    cell->msgView->addSubview(cell->msgLbl);
    // Added after the label so that it lies on top and receives the taps.
    cell->msgView->addSubview(cell->m_link);
    auto content = cell->contentView();
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             cell->logoImgView, cell->m_nameTitle, cell->m_codeTitle, cell->nameLbl, cell->codeLbl,
             cell->msgView})
        content->addSubview(view);
    cell->m_line01 = OrderRowStyle::rule(*content, "spLine01Height", cell->spLine01Height);
    cell->m_line02 = OrderRowStyle::rule(*content, "spLine02Height", cell->spLine02Height);
    return cell;
}

DeliveryMsgCell::DeliveryMsgCell() : TableViewCell(platform::TableViewCellStyle::Default, "") {}

std::shared_ptr<DeliveryMsgCell> DeliveryMsgCell::loadXibWithOrderDetail(const OrderDetail& record) {
    auto cell = loadFromNib();
    // Without a logo the placeholder set by loadFromNib() stays.
    if (!record.delivery_corp_logo.isNull())
        platform::RemoteImageViews::setImage(cell->logoImgView, record.delivery_corp_logo.value(),
                                             platform::Image::named("empty_photo"));
    cell->nameLbl->setText(record.delivery_corp_name.value());
    cell->codeLbl->setText(record.delivery_sn.value());
    if (OrderStatus::of(record).isSignedFor()) {
        // Hiding the container takes the label and the link with it, matching the shorter row of
        // rowHeight().
        cell->msgView->setHidden(true);
        return cell;
    }
    // Kept apart from the rest because its length is where the link's colour starts.
    std::string lead = "预设确定收货时间为下单后15天，如果您在 " +
                       getLastestDate(record.last_receipt_time.value()) + " 仍未收到商品，可选择";
    platform::AttributedString notice(lead + kLink + "，超过15天系统将自动确认收货，请您及时查询物流信息。");
    // The range counts UTF-16 units; byte sizes would be too large, as each of these Chinese
    // characters takes three bytes in UTF-8 but one unit here.
    notice.addColor({platform::utf16Length(lead), platform::utf16Length(kLink)}, linkColor());
    cell->msgLbl->setAttributedText(std::move(notice));
    return cell;
}

std::string DeliveryMsgCell::getLastestDate(const std::string& deadline) {
    // Milliseconds become seconds before the lead is taken off: "864000000" gives 864000 - 259200
    // = 604800, seven days after the epoch.
    int64_t seconds = ModelFill::integerOf(deadline) / 1000 - kNoticeLead;
    return platform::Dates::format(platform::TimeInterval(seconds), "yyyy-MM-dd");
}

void DeliveryMsgCell::extendTime() {
    if (auto listener = delegate.lock()) listener->extendTime();
}

void DeliveryMsgCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    m_nameTitle->setFrame({65, 18, 75, 20});
    // 140 is where the 75 wide titles end (65 + 75), and width - 155 leaves a margin of 15 on the
    // right.
    nameLbl->setFrame({140, 18, width - 155, 20});
    m_codeTitle->setFrame({65, 48, 75, 20});
    codeLbl->setFrame({140, 48, width - 155, 20});
    m_line01->setFrame({0, 0, width, spLine01Height->constant()});
    m_line02->setFrame({15, 90, width - 15, spLine02Height->constant()});
    msgView->setFrame({0, 90, width, 90});
    // Label and link are placed in msgView's coordinates and both end at 80, which is 170 in the
    // row.
    msgLbl->setFrame({15, 10, width - 30, 70});
    // The link sits on the notice's second half, where " 延长收货时间 " wraps on a phone's width.
    m_link->setFrame({15, 40, width - 30, 40});
}

} // namespace veltrox
