/*
 * Holds a string and a list of runs that cover it without gaps or overlaps. Text enters through
 * _appendValid, which extends both together and joins equal neighbours; substring and
 * changeAttributes build their results from it too, so they keep the same order.
 */
#include "platform/graphics/AttributedText.h"

#include <algorithm>

namespace graphics {

namespace {

constexpr std::string_view kObjectReplacementCharacter = "\uFFFC";

auto runAt(const std::vector<AttributedText::Run>& runs, std::size_t index)
{
    // Finds the first run that ends after the index: with runs 0 to 3 and 3 to 5, index 3 gives
    // the second. From the end of the text on there is none.
    return std::ranges::upper_bound(runs, index, {}, [](const auto& run) { return run.range.end(); });
}

} // namespace

AttributedText::AttributedText(std::string_view text, const TextAttributes& attributes)
{
    append(text, attributes);
}

TextAttributes AttributedText::attributesAt(std::size_t index) const
{
    // The clamp matters because runAt finds no run at the end, and that result must not be
    // dereferenced.
    return empty() ? TextAttributes{} : runAt(_runs, std::min(index, _string.size() - 1))->attributes;
}

AttributedText AttributedText::substring(TextRange range) const
{
    AttributedText part;
    for (auto run = runAt(_runs, range.location); run != _runs.end() && run->range.location < range.end(); ++run) {
        const std::size_t start = std::max(run->range.location, range.location);
        const std::size_t end = std::min(run->range.end(), range.end());
        part._appendValid(std::string_view(_string).substr(start, end - start), run->attributes);
    }
    return part;
}

AttributedText& AttributedText::append(std::string_view text, const TextAttributes& attributes)
{
    _appendValid(repairedUtf8(text), attributes);
    return *this;
}

AttributedText& AttributedText::append(const AttributedText& other)
{
    for (const auto& [range, attributes] : other._runs)
        _appendValid(std::string_view(other._string).substr(range.location, range.length), attributes);
    return *this;
}

AttributedText& AttributedText::appendImage(const Ref<Image>& image, float baselineOffset)
{
    if (image)
        _appendValid(kObjectReplacementCharacter, {.image = image, .imageBaselineOffset = baselineOffset});
    return *this;
}

void AttributedText::changeAttributes(TextRange range, const std::function<void(TextAttributes&)>& change)
{
    // The edit is made on a copy and the text joined again from three parts, so runs that the
    // change made equal merge.
    AttributedText inside = substring(range);
    for (Run& run : inside._runs)
        change(run.attributes);
    *this = substring({0, range.location}).append(inside).append(substring({range.end(), _string.size()}));
}

void AttributedText::_appendValid(std::string_view text, const TextAttributes& attributes)
{
    if (text.empty())
        return;
    // An image always gets a run of its own; merged, two equal pictures side by side would become
    // one run.
    if (!_runs.empty() && !attributes.image && _runs.back().attributes == attributes)
        _runs.back().range.length += text.size();
    else
        _runs.push_back({{_string.size(), text.size()}, attributes});
    _string += text;
}

} // namespace graphics
