/*
 * Builds a cell whose parts are made once and refilled for each row. build lays out the mark,
 * text, framed photos and date at fixed left edges; fill then works downwards from the text's
 * measured height to place photos and date and to set the cell's own height. updateUI does this
 * for list rows, while a derived cell calls build and fill itself and learns of each shown photo
 * through photoShown.
 */
#include "Account/FeedbackCell.h"

#include "Common/Util/ViewSize.h"
#include "platform/graphics/Font.h"
#include "platform/net/RemoteImageViews.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace veltrox {

using platform::Color;

namespace {
constexpr double kTextLeft = 45;
constexpr double kTextTop = 12;
constexpr double kPhotoSize = 70;
} // namespace

FeedbackCell::FeedbackCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<FeedbackCell> FeedbackCell::create() {
    auto cell = std::shared_ptr<FeedbackCell>(new FeedbackCell());
    cell->build(20);
    return cell;
}

// Must run before fill, which uses these views without checking them.
void FeedbackCell::build(double markWidth) {
    const double width = platform::Screen::main().bounds().size.width;
    setFrame({0, 0, width, 44});
    auto content = contentView();
    m_replyImageView = platform::ImageView::create({12, kTextTop, markWidth, markWidth});
    m_replyImageView->setAccessibilityIdentifier("replyMark");
    content->addSubview(m_replyImageView);
    m_contentLabel = platform::Label::create({kTextLeft, kTextTop, width - kTextLeft - 15, 20});
    m_contentLabel->setNumberOfLines(0);
    m_contentLabel->setFont(platform::Font::systemFont(15));
    m_contentLabel->setAccessibilityIdentifier("feedbackText");
    content->addSubview(m_contentLabel);
    // The left edges come to 45, 125 and 205. Each frame is added before its photo, so a loaded
    // photo covers it; the tops are set later by fill.
    for (int i = 0; i < kPhotos; ++i) {
        m_defaultViews[i] =
            platform::View::create({kTextLeft + i * (kPhotoSize + 10), 0, kPhotoSize, kPhotoSize});
        m_defaultViews[i]->setBackgroundColor(Color::rgb(238, 238, 238));
        m_defaultViews[i]->setAccessibilityIdentifier("feedbackFrame" + std::to_string(i + 1));
        content->addSubview(m_defaultViews[i]);
        m_imgViews[i] = platform::ImageView::create(m_defaultViews[i]->frame());
        m_imgViews[i]->setContentMode(platform::ContentMode::ScaleAspectFill);
        m_imgViews[i]->setClipsToBounds(true);
        m_imgViews[i]->setAccessibilityIdentifier("feedbackPhoto" + std::to_string(i + 1));
        content->addSubview(m_imgViews[i]);
    }
    m_dateLabel = platform::Label::create({kTextLeft, 0, width - kTextLeft - 15, 16});
    m_dateLabel->setFont(platform::Font::systemFont(12));
    m_dateLabel->setTextColor(Color::rgb(153, 153, 153));
    m_dateLabel->setAccessibilityIdentifier("feedbackDate");
    content->addSubview(m_dateLabel);
}

int FeedbackCell::fill(FeedbackRowKind kind, const std::string& text, const std::string& date,
                       const std::vector<std::string>& photos) {
    for (int i = 0; i < kPhotos; ++i) {
        m_defaultViews[i]->setHidden(true);
        m_imgViews[i]->setHidden(true);
        // A load still running for the row this cell showed before must not land here.
        platform::RemoteImageViews::cancel(*m_imgViews[i]);
        m_imgViews[i]->setImage(nullptr);
    }
    const auto& screen = platform::Screen::main();
    const double pixelWidth = screen.bounds().size.width * screen.scale();

    // The label keeps its width and grows to the height of its lines.
    const double labelWidth = ViewSize::width(*m_contentLabel);
    m_contentLabel->setText(text);
    ViewSize::setHeight(*m_contentLabel, m_contentLabel->sizeThatFits({labelWidth, 1e6}).height);
    const double bottom = ViewSize::bottom(*m_contentLabel);

    // Keeps at most three: with five addresses the last two are dropped, which holds the loop
    // below within the view arrays.
    m_shownPhotos.assign(photos.begin(), photos.begin() + std::min<size_t>(photos.size(), kPhotos));
    for (int i = 0; i < static_cast<int>(m_shownPhotos.size()); ++i) {
        ViewSize::setTop(*m_defaultViews[i], bottom + 10);
        ViewSize::setTop(*m_imgViews[i], bottom + 10);
        m_defaultViews[i]->setHidden(false);
        m_imgViews[i]->setHidden(false);
        platform::RemoteImageViews::setImage(m_imgViews[i], m_shownPhotos[i]);
        // Called once the photo view has its final place, so an override may copy its frame.
        photoShown(i);
    }
    m_dateLabel->setText(date);
    // The height depends on the kind of row, the measured text, the screen width in device pixels
    // (375 points at scale 2 give 750) and whether photos show.
    const double height = FeedbackRowHeight::of(kind, bottom, ViewSize::height(*m_contentLabel), pixelWidth,
                                                !m_shownPhotos.empty());
    // The date line, 16 points high, starts 24 above the lower edge, which leaves 8 points clear
    // beneath it.
    ViewSize::setTop(*m_dateLabel, height - 24);
    ViewSize::setHeight(*this, height);
    return static_cast<int>(m_shownPhotos.size());
}

void FeedbackCell::updateUI(const FeedbackInfo& info) {
    // fill leaves the mark alone, so it is chosen here by whether the item has a reply.
    m_replyImageView->setImageNamed(info.reply.empty() ? "reply_false" : "reply_true");
    fill(FeedbackRowKind::ListItem, info.content, info.commitDate, info.imgList);
}

} // namespace veltrox
