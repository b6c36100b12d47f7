/*
 * Finds labels on a device's screen that a person could not read whole. `unreadableTexts` goes
 * through the visible labels and applies three checks: cut text, a frame that leaves its table
 * row, and a time broken across lines. The first check concerns the application's own wording,
 * which is recognised by comparing a label with the embedded string tables.
 */
#include "support/screens/TextRules.h"

#include "platform/foundation/EmbeddedResources.h"
#include "platform/foundation/Value.h"
#include "platform/toolkit/tables/TableViewCell.h"
#include "vesprane/core/cells/TwoPartTextLabel.h"

#include <algorithm>
#include <regex>
#include <set>

namespace vesprane {
namespace {

struct TableTexts {
    std::set<std::string, std::less<>> whole;
    /// Those with placeholders, which match whatever fills them.
    std::vector<std::regex> patterns;
};

// Reads the tables on the first call and keeps the result for the rest of the program.
const TableTexts& tableTexts()
{
    static const TableTexts texts = [] {
        const std::regex placeholder("%(?:[0-9]+\\$)?(?:ll|l|h)?[@dusfxXpi]");
        const std::regex special("[.^$|()\\[\\]{}*+?\\\\]");
        TableTexts made;
        for (const auto& [path, contents] : foundation::embeddedResources()) {
            if (!std::string_view(path).starts_with("strings/"))
                continue;
            // Contents that are not valid JSON, or not a dictionary, count as an empty table.
            for (const auto& [key, value] :
                 Value::fromJson(contents).value_or(Value()).asDictionary().value_or(Value::Dictionary())) {
                const std::string text = value.asString().value_or("");
                if (!std::regex_search(text, placeholder)) {
                    made.whole.insert(text);
                    continue;
                }
                const std::string escaped = std::regex_replace(text, special, "\\$&");
                // `[\s\S]` takes in line breaks, which `.` would not, and `+` wants at least one
                // character: "%d days" matches "3 days" but not " days".
                made.patterns.emplace_back(std::regex_replace(escaped, placeholder, "[\\s\\S]+"));
            }
        }
        return made;
    }();
    return texts;
}

/// Whether the label reaches past the row that holds it, into the next row or under the table's edge.
bool outgrowsItsRow(const Ref<Label>& label)
{
    // What rounding to the screen may take from a frame.
    constexpr float kTolerance = 0.5f;
    const auto row = label->enclosing<toolkit::TableViewCell>();
    if (!row || label->text().empty())
        return false;
    // In the row's own coordinates, so that the two can be compared: in a row 44 high, a label
    // ending at 44.4 passes and one ending at 44.6 does not.
    const Rect frame = label->convertRectToView(label->bounds(), row);
    const Rect bounds = row->bounds();
    return frame.y < bounds.y - kTolerance || frame.maxY() > bounds.maxY() + kTolerance ||
           frame.x < bounds.x - kTolerance || frame.maxX() > bounds.maxX() + kTolerance;
}

} // namespace

bool splitsText(const Label& label, std::string_view part)
{
    const TextLayout layout = label.textLayout();
    // Goes on from `at + 1`, so that every occurrence is checked, even overlapping ones.
    for (std::size_t at = label.text().find(part); at != std::string::npos; at = label.text().find(part, at + 1)) {
        const bool onOneLine = std::ranges::any_of(layout.lines(), [&](const TextLayout::Line& line) {
            // A part of 5 characters found at 8 needs a single line that covers 8 to 13.
            return line.range.location <= at && at + part.size() <= line.range.end();
        });
        if (!onOneLine)
            return true;
    }
    return false;
}

bool isTextOfTheTables(std::string_view text)
{
    const TableTexts& texts = tableTexts();
    if (texts.whole.contains(text))
        return true;
    // The whole text has to match a pattern; containing a table's wording is not enough.
    return std::ranges::any_of(
        texts.patterns, [&](const std::regex& pattern) { return std::regex_match(text.begin(), text.end(), pattern); });
}

std::vector<std::string> unreadableTexts(support::TestDevice& device, const std::vector<std::string>& times)
{
    std::vector<std::string> unreadable;
    for (const auto& label : device.viewsOfClass<Label>()) {
        const std::string& text = label->text();
        // A `TwoPartTextLabel` counts whatever its text. Other wording may be cut, but still goes
        // through the row and time checks below, so one label can add several lines.
        const bool isOurs = as<TwoPartTextLabel>(label) || isTextOfTheTables(text);
        if (isOurs && label->isTextCut())
            unreadable.push_back("cut: " + label->visibleText());
        if (outgrowsItsRow(label))
            unreadable.push_back("beyond its row: " + label->visibleText());
        for (const auto& time : times) {
            if (splitsText(*label, time))
                unreadable.push_back("split: " + time + " in " + text);
        }
    }
    return unreadable;
}

} // namespace vesprane
