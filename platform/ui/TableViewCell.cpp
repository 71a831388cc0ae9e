/*
 * Builds and lays out one table row: a content view holding an image, a main label and a detail
 * label, with a delete button beside it when asked for. The constructor creates the built-in
 * views, but they are attached later, on first access or at the first layout. Changing the
 * accessory or the delete button marks the cell for layout, and layoutSubviews then derives the
 * frames from the bounds, margins and style. sizeThatFits reads the frames that layout left
 * behind, so lay the cell out before measuring it.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {
constexpr double accessoryWidth = 30;
constexpr double deleteButtonWidth = 74;
} // namespace

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
    return std::shared_ptr<TableViewCell>(new TableViewCell(style, std::move(reuseIdentifier)));
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View({0, 0, 320, 44}), m_style(style), m_reuseIdentifier(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    m_contentView = View::create({0, 0, 320, 44});
    m_imageView = ImageView::create();
    m_textLabel = Label::create();
    m_detailLabel = Label::create();
    m_detailLabel->setFont(Font::systemFont(style == TableViewCellStyle::Subtitle ? 12 : 17));
    m_detailLabel->setTextColor(Color::rgb(142, 142, 147));
}

void TableViewCell::ensureInstalled() {
    // Installed after construction: addSubview needs the cell's shared pointer.
    if (m_contentView->superview().get() == this) return;
    // Index 0 keeps the content view behind a delete button that was added first.
    insertSubview_atIndex(m_contentView, 0);
    m_contentView->addSubview(m_imageView);
    m_contentView->addSubview(m_textLabel);
    m_contentView->addSubview(m_detailLabel);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    if (type == m_accessory) return;
    m_accessory = type;
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
    m_selected = selected;
}

void TableViewCell::setEditing(bool editing, bool) {
    m_editing = editing;
    // Leaving editing takes the button down; entering it does not show one.
    if (!editing) hideDeleteConfirmation();
}

void TableViewCell::prepareForReuse() {
    m_selected = false;
    m_highlighted = false;
    // The button's callback belongs to the row being left, so it must not reach the next one.
    hideDeleteConfirmation();
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onDelete) {
    // Keeps at most one button: a second call replaces the title and the callback.
    hideDeleteConfirmation();
    m_deleteButton = Button::create(ButtonType::Custom);
    m_deleteButton->setTitle(title);
    m_deleteButton->setBackgroundColor(Color::rgb(255, 59, 48));
    m_deleteButton->addTarget({}, ControlEvent::TouchUpInside, [onDelete = std::move(onDelete)](Control&) {
        // Runs a copy, because the callback may hide the confirmation and so destroy the button
        // along with the closure that owns onDelete.
        auto run = onDelete;
        if (run) run();
    });
    addSubview(m_deleteButton);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!m_deleteButton) return;
    m_deleteButton->removeFromSuperview();
    m_deleteButton.reset();
    setNeedsLayout();
}

void TableViewCell::layoutSubviews() {
    ensureInstalled();
    Rect b = bounds();
    double right = m_accessory == TableViewCellAccessoryType::None ? 0 : accessoryWidth;
    if (m_deleteButton) {
        // Replaces the accessory's width rather than adding to it: a cell 320 wide gets a content
        // view of 246 with the button, 290 with an accessory alone.
        right = deleteButtonWidth;
        m_deleteButton->setFrame({b.width() - deleteButtonWidth, 0, deleteButtonWidth, b.height()});
    }
    m_contentView->setFrame({0, 0, b.width() - right, b.height()});
    double x = m_layoutMargins.left;
    double h = b.height();
    bool hasImage = m_imageView->image() != nullptr;
    m_imageView->setFrame(hasImage ? Rect{x, (h - 30) / 2, 30, 30} : Rect{x, 0, 0, 0});
    if (hasImage) x += 30 + 15;
    // With an image, a width of 320, no accessory and margins of 15, x is 60 and 245 remains for
    // the labels.
    double width = m_contentView->frame().width() - x - m_layoutMargins.right;
    Size text = m_textLabel->sizeThatFits({width, 0});
    Size detail = m_detailLabel->sizeThatFits({width, 0});
    switch (m_style) {
    case TableViewCellStyle::Default:
        m_textLabel->setFrame({x, (h - text.height) / 2, width, text.height});
        m_detailLabel->setFrame({x, 0, 0, 0});
        break;
    case TableViewCellStyle::Value1:
        m_textLabel->setFrame({x, (h - text.height) / 2, text.width, text.height});
        m_detailLabel->setFrame(
            {x + width - detail.width, (h - detail.height) / 2, detail.width, detail.height});
        break;
    case TableViewCellStyle::Subtitle: {
        // Centres the two labels as one block: heights 20 and 14 in a row of 44 put them at 5 and
        // 25.
        double top = (h - text.height - detail.height) / 2;
        m_textLabel->setFrame({x, top, width, text.height});
        m_detailLabel->setFrame({x, top + text.height, width, detail.height});
        break;
    }
    }
}

Size TableViewCell::sizeThatFits(Size size) const {
    // Self-sizing rows: the lowest bottom of the content's subviews plus the bottom margin.
    double bottom = 0;
    for (auto& v : m_contentView->subviews())
        if (!v->isHidden()) bottom = std::max(bottom, v->frame().maxY());
    // Rows never measure below 44: a bottom of 30 plus a margin of 8 still gives 44, while 60
    // gives 68.
    return {size.width, std::max(bottom + m_layoutMargins.bottom, 44.0)};
}

std::string TableViewCell::inspectionLine() const {
    std::string line = "row";
    if (m_indexPath) line += " " + m_indexPath->toString();
    line += ":";
    for (auto& text : descendantTexts()) {
        // The button's title is left out here because it is appended in brackets at the end.
        if (m_deleteButton && text == m_deleteButton->currentTitle()) continue;
        line += " " + text + " |";
    }
    // Drops the separator after the last text; a cell without texts keeps just its colon.
    if (line.back() == '|') line.pop_back();
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    if (m_accessory == TableViewCellAccessoryType::DisclosureIndicator) line += " >";
    if (m_accessory == TableViewCellAccessoryType::Checkmark) line += " ✓";
    if (m_selected) line += " (selected)";
    if (m_deleteButton) line += " [" + m_deleteButton->currentTitle() + "]";
    return line;
}

} // namespace platform
