#pragma once

namespace toolkit {

enum class KeyboardType { Default = 0, Url = 3, EmailAddress = 7 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2 };
enum class TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class ReturnKeyType { Default = 0, Next = 4, Search = 6, Done = 9 };

/// What a text control wishes of the system's keyboard. A host that can pass the wishes on reads them from
/// `as<TextInputTraits>(Application::shared().firstResponder())`; the toolkit never alters what is typed.
class TextInputTraits {
public:
    KeyboardType keyboardType() const { return _keyboardType; }
    void setKeyboardType(KeyboardType type) { _keyboardType = type; }
    TextAutocapitalizationType autocapitalizationType() const { return _autocapitalizationType; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { _autocapitalizationType = type; }
    TextAutocorrectionType autocorrectionType() const { return _autocorrectionType; }
    void setAutocorrectionType(TextAutocorrectionType type) { _autocorrectionType = type; }
    ReturnKeyType returnKeyType() const { return _returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { _returnKeyType = type; }

protected:
    virtual ~TextInputTraits() = default;

private:
    KeyboardType _keyboardType = KeyboardType::Default;
    TextAutocapitalizationType _autocapitalizationType = TextAutocapitalizationType::Sentences;
    TextAutocorrectionType _autocorrectionType = TextAutocorrectionType::Default;
    ReturnKeyType _returnKeyType = ReturnKeyType::Default;
};

} // namespace toolkit
