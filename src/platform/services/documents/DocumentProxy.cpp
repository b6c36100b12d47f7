/*
 * Tells the type of a file from its name alone; the file itself is not opened. `forFileName`
 * searches the table of extensions from the top, and the first entry that lists the extension
 * gives the type.
 */
#include "platform/services/documents/DocumentProxy.h"

#include "platform/foundation/text/Strings.h"

#include <algorithm>
#include <array>

namespace services {

namespace {

struct TypeExtensions {
    DocumentType type;
    std::string_view extensions;
};

constexpr std::array kTypes{
    TypeExtensions{DocumentType::Text, "txt text md markdown log csv tsv json xml ics vcf"},
    TypeExtensions{DocumentType::Picture, "png jpg jpeg gif svg bmp tif tiff webp"},
    TypeExtensions{DocumentType::Document, "pdf odt doc docx rtf html htm"},
    TypeExtensions{DocumentType::Spreadsheet, "ods xls xlsx"},
    TypeExtensions{DocumentType::Presentation, "odp ppt pptx"},
    TypeExtensions{DocumentType::Audio, "mp3 ogg opus flac wav"},
    TypeExtensions{DocumentType::Video, "mp4 mkv webm avi"},
    TypeExtensions{DocumentType::Archive, "zip tar gz xz bz2 7z"},
};

} // namespace

DocumentProxy DocumentProxy::forFileName(std::string_view name)
{
    // The table is in lower case, so "PHOTO.JPG" has to be looked up as "jpg".
    const std::string extension = lowercased(pathExtension(name));
    const auto found = std::ranges::find_if(kTypes, [&](const TypeExtensions& entry) {
        const auto extensions = splitAtWhitespace(entry.extensions);
        // Whole words are compared: a search within the string would let "xl" pass for "xls".
        return std::ranges::find(extensions, extension) != extensions.end();
    });
    return {std::string(name), found == kTypes.end() ? DocumentType::Unknown : found->type};
}

} // namespace services
