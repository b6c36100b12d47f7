#pragma once

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

/// How a run of text looks. Without a font it takes the layout's, without a colour the context's fill colour.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    float kerning = 0;
    bool strikethrough = false;
    std::optional<Color> strikethroughColor;
    bool underline = false;
    /// The URL that the run stands for; empty for none.
    std::string link;
    /// Set by `AttributedText::appendImage`.
    Ref<Image> image;
    float imageBaselineOffset = 0;

    bool operator==(const TextAttributes&) const = default;
};

/// Text in runs of equal attributes. It is never read as markup, and invalid UTF-8 is replaced as it comes in.
class AttributedText {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    AttributedText() = default;
    explicit AttributedText(std::string_view text, const TextAttributes& attributes = {});

    const std::string& string() const { return _string; }
    bool empty() const { return _string.empty(); }
    /// The runs in order; together they cover the text.
    const std::vector<Run>& runs() const { return _runs; }
    /// The attributes of the byte at `index`; those of the last run beyond the end.
    TextAttributes attributesAt(std::size_t index) const;
    AttributedText substring(TextRange range) const;

    AttributedText& append(std::string_view text, const TextAttributes& attributes = {});
    AttributedText& append(const AttributedText& other);
    /// Puts a picture into the line, its foot `baselineOffset` above the baseline. A null image adds nothing.
    AttributedText& appendImage(const Ref<Image>& image, float baselineOffset = 0);
    /// Lets `change` edit the attributes of everything in `range`.
    void changeAttributes(TextRange range, const std::function<void(TextAttributes&)>& change);

    bool operator==(const AttributedText&) const = default;

private:
    void _appendValid(std::string_view text, const TextAttributes& attributes);

    std::string _string;
    std::vector<Run> _runs;
};

} // namespace graphics
