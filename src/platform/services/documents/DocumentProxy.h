#pragma once

#include "platform/services/Prelude.h"

#include <string>
#include <string_view>

namespace services {

/// The broad kinds of file that have an icon of their own.
enum class DocumentType { Unknown, Text, Picture, Document, Spreadsheet, Presentation, Audio, Video, Archive };

/// Describes a file that need not exist yet.
struct DocumentProxy {
    /// The type follows from the name's extension.
    static DocumentProxy forFileName(std::string_view name);

    std::string name;
    DocumentType type = DocumentType::Unknown;
};

} // namespace services
