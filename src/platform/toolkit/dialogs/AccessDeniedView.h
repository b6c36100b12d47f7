#pragma once

#include "platform/toolkit/views/View.h"

#include <string>

namespace toolkit {

class ImageView;
class Label;

/// Stands in for content that the application may not read: a padlock, a title, and a message that at first tells
/// how to allow access.
class AccessDeniedView final : public View {
public:
    explicit AccessDeniedView(Rect frame = {});

    std::string title() const;
    void setTitle(const std::string& title);
    std::string message() const;
    /// An empty message brings the standard one back.
    void setMessage(const std::string& message);

    void layoutSubviews() override;

private:
    Ref<ImageView> _padlock;
    Ref<Label> _titleLabel;
    Ref<Label> _messageLabel;
};

} // namespace toolkit
