#pragma once

#include "platform/graphics/Font.h"
#include "platform/toolkit/views/View.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

class ImageView;
class Label;
class TextField;

enum class TableViewCellStyle {
    Default = 0,
    /// Title on the left, value on the right.
    Value1 = 1,
    Subtitle = 3,
    /// A text field, after the title if there is one.
    EditableText = 1000,
};

enum class TableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3,
    DetailButton = 4
};

enum class TableViewCellSelectionStyle { None = 0, Default = 1 };

/// One row of a table: a content view with standard labels, an accessory and a background. New cells are 320 by 44.
class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});

    TableViewCellStyle style() const { return _style; }
    const std::string& reuseIdentifier() const { return _reuseIdentifier; }
    /// Called just before a dequeued cell is handed out again.
    virtual void prepareForReuse() {}

    Ref<View> contentView() const { return _contentView; }
    /// The standard subviews are made on first use.
    Ref<Label> textLabel();
    /// Null unless the style is value or subtitle.
    Ref<Label> detailTextLabel();
    /// The height of a row that shows its title and subtitle each on one line: the standard height, or more where
    /// large text needs it.
    float subtitleRowHeight();
    Ref<ImageView> imageView();
    /// Null unless the style is editable text.
    Ref<TextField> editableTextField();
    /// Where the text field starts, from the left margin; it never overlaps the title.
    void setTextFieldOffset(float offset);

    TableViewCellAccessoryType accessoryType() const { return _accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    /// Shown in place of the accessory type.
    Ref<View> accessoryView() const { return _accessoryView; }
    void setAccessoryView(const Ref<View>& view);
    /// The colour of the checkmark and the detail button, when not the cell's tint.
    void setAccessoryTintColor(Color color);

    Ref<View> backgroundView() const { return _backgroundView; }
    void setBackgroundView(const Ref<View>& view);
    Ref<View> selectedBackgroundView() const { return _selectedBackgroundView; }
    void setSelectedBackgroundView(const Ref<View>& view);

    int indentationLevel() const { return _indentationLevel; }
    void setIndentationLevel(int level);
    /// How far from the left the line under the row starts; by default at the text.
    void setSeparatorInset(float left);

    TableViewCellSelectionStyle selectionStyle() const { return _selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    /// While selected or highlighted, the content's labels and images are highlighted and its backgrounds are clear.
    bool isSelected() const { return _selected; }
    void setSelected(bool selected) { setSelectedAnimated(selected, false); }
    virtual void setSelectedAnimated(bool selected, bool animated);
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted) { setHighlightedAnimated(highlighted, false); }
    virtual void setHighlightedAnimated(bool highlighted, bool animated);

    /// The frame of the content view in a cell with these bounds: all that the accessory leaves.
    Rect contentRectForBounds(Rect bounds) const;
    void layoutSubviews() override;
    void tintColorDidChange() override;

    /// What identifies the row to automation: "ID" is its title.
    virtual std::map<std::string, std::string> _scriptingInfo();

private:
    friend class TableView;

    /// Which lines the cell draws, as its table wants them.
    struct Separators {
        bool top = false;
        bool bottom = false;
        bool bottomIsInset = true;
        Color color;

        bool operator==(const Separators&) const = default;
    };

    void _setSeparators(const Separators& separators);
    Ref<View> _shownAccessory() const;
    void _remakeAccessory();
    Ref<View> _makeDetailButton();
    Ref<Label> _addLabel(TextStyle style, const Color& color);
    float _layOutImage();
    void _layOutLabels(Rect area);
    void _layOutValue(Rect area);
    void _layOutSubtitle(Rect area);
    void _layOutTextField(Rect area);
    void _layOutSeparators(float textStart);
    void _updateSelectedLook(bool animated);
    void _highlightContent(const Ref<View>& view, bool highlighted);

    const TableViewCellStyle _style;
    const std::string _reuseIdentifier;
    Ref<View> _contentView;
    Ref<Label> _textLabel;
    Ref<Label> _detailTextLabel;
    Ref<ImageView> _imageView;
    Ref<TextField> _textField;
    float _textFieldOffset = 0;
    TableViewCellAccessoryType _accessoryType = TableViewCellAccessoryType::None;
    Ref<View> _standardAccessory;
    Ref<View> _accessoryView;
    std::optional<Color> _accessoryTintColor;
    std::function<void()> _accessoryAction;
    Ref<View> _backgroundView;
    Ref<View> _selectedBackgroundView;
    int _indentationLevel = 0;
    std::optional<float> _separatorInset;
    Separators _separators;
    Ref<View> _topLine;
    Ref<View> _bottomLine;
    TableViewCellSelectionStyle _selectionStyle = TableViewCellSelectionStyle::Default;
    bool _selected = false;
    bool _highlighted = false;
    bool _looksSelected = false;
    std::vector<std::pair<Ref<View>, Color>> _clearedBackgrounds;
};

} // namespace toolkit
