#pragma once

#include "platform/graphics/AttributedText.h"
#include "platform/toolkit/Prelude.h"

namespace toolkit {

class TextEditor;

/// The control around a `TextEditor`. It holds the focus, has the last word on every edit, and does the scrolling.
class TextEditorHost {
public:
    virtual bool editorShouldReplace(TextRange range, const std::string& replacement) = 0;
    /// After an edit by the person, never after one by code.
    virtual void editorTextDidChange() = 0;
    /// The text may need another size than before.
    virtual void editorNeedsLayout() = 0;
    /// The person has moved the caret or an end of the selection.
    virtual void editorRevealCaret() = 0;
    /// The person has tapped the link, or has held it. Answers whether that was dealt with.
    virtual bool editorDidTouchLink(const std::string& /*link*/, bool /*held*/) { return false; }

protected:
    ~TextEditorHost() = default;
};

} // namespace toolkit
