#pragma once

namespace toolkit {

/// The keys that edit or navigate. Characters arrive as text instead; the host maps its shortcuts to the last four.
enum class Key {
    Backspace,
    Delete,
    Return,
    Tab,
    Escape,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    SelectAll,
    Cut,
    Copy,
    Paste,
};

/// A press, or a repeat, of a key.
struct KeyEvent {
    Key key;
    /// Extends the selection, or reverses Tab.
    bool shift = false;
    /// Moves or deletes by words.
    bool control = false;
};

} // namespace toolkit
