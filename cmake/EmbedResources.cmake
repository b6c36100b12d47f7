# Script: writes the text files under ROOT into the C++ source OUTPUT, in the order of their paths.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.json ${ROOT}/*.svg)
list(SORT files)

set(entries "")
foreach(file IN LISTS files)
    file(READ ${ROOT}/${file} contents)
    string(APPEND entries "    {\"${file}\", R\"resource(${contents})resource\"},\n")
endforeach()

file(WRITE ${OUTPUT} "#include \"platform/foundation/EmbeddedResources.h\"

constexpr foundation::EmbeddedResource kResources[] = {
${entries}};

std::span<const foundation::EmbeddedResource> foundation::embeddedResources()
{
    return kResources;
}
")
