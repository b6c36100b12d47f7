#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/toolkit/Prelude.h"

#include <string_view>

namespace toolkit {

/// What a view adopts to receive typed text while it is the first responder.
class TextInputClient {
public:
    /// Replaces the composition, or else the selection, with finished text.
    virtual void insertText(std::string_view text) = 0;
    /// Shows text that an input method is still composing, with the caret `caretOffset` bytes into it.
    /// An empty text ends the composition.
    virtual void setMarkedText(std::string_view text, std::size_t caretOffset) = 0;
    /// The caret in the view's own coordinates. It is kept above the keyboard, and input methods open beside it.
    virtual Rect caretRect() const = 0;
    /// False for a view that takes the focus only to let its text be selected.
    virtual bool acceptsTextInput() const { return true; }

protected:
    ~TextInputClient() = default;
};

} // namespace toolkit
