// A row of a table: a content view (where the app puts its own subviews), the built-in text
// label, detail label and image view, an accessory, the selection and editing state, and
// separator insets. The table sets its frame and index path; it is reused for other rows once it
// leaves the screen (prepareForReuse runs first).
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

#include <optional>

namespace platform {

class Button;
class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, Checkmark };
enum class TableViewCellSelectionStyle { None, Default, Gray };

class TableViewCell : public View {
public:
    static std::shared_ptr<TableViewCell> create(TableViewCellStyle style = TableViewCellStyle::Default,
                                                 std::string reuseIdentifier = {});

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }
    TableViewCellStyle style() const { return m_style; }
    // The content view and the built-in views (installed in the cell on first use).
    std::shared_ptr<View> contentView() {
        ensureInstalled();
        return m_contentView;
    }
    std::shared_ptr<Label> textLabel() {
        ensureInstalled();
        return m_textLabel;
    }
    std::shared_ptr<Label> detailTextLabel() {
        ensureInstalled();
        return m_detailLabel;
    }
    std::shared_ptr<ImageView> imageView() {
        ensureInstalled();
        return m_imageView;
    }

    TableViewCellAccessoryType accessoryType() const { return m_accessory; }
    void setAccessoryType(TableViewCellAccessoryType type);
    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { m_selectionStyle = style; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated);
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(EdgeInsets inset) { m_separatorInset = inset; }
    EdgeInsets layoutMargins() const { return m_layoutMargins; }
    void setLayoutMargins(EdgeInsets margins) { m_layoutMargins = margins; }

    // Called before the cell is handed out again; resets selection and editing by default.
    virtual void prepareForReuse();

    // Set by the table.
    std::optional<IndexPath> indexPath() const { return m_indexPath; }
    void setIndexPath(std::optional<IndexPath> indexPath) { m_indexPath = indexPath; }
    // The delete confirmation button while it shows (swipe or editing control), else nullptr.
    std::shared_ptr<Button> deleteConfirmationButton() const { return m_deleteButton; }
    void showDeleteConfirmation(const std::string& title, std::function<void()> onDelete);
    void hideDeleteConfirmation();

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::string inspectionLine() const override;
    bool inspectsSubviews() const override { return false; }
    std::string className() const override { return "TableViewCell"; }

protected:
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);

private:
    void ensureInstalled();
    TableViewCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel, m_detailLabel;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<Button> m_deleteButton;
    TableViewCellAccessoryType m_accessory = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Default;
    bool m_selected = false, m_highlighted = false, m_editing = false;
    EdgeInsets m_separatorInset{0, 15, 0, 0};
    EdgeInsets m_layoutMargins{8, 15, 8, 15};
    std::optional<IndexPath> m_indexPath;
};

} // namespace platform
