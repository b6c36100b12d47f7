# Compiles the string tables and the artwork under resources/ into a target.
function(vesprane_embed_resources target)
    set(root ${PROJECT_SOURCE_DIR}/resources)
    set(script ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/*.json ${root}/*.svg)
    add_custom_command(
        OUTPUT EmbeddedResources.cpp
        COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DOUTPUT=EmbeddedResources.cpp -P ${script}
        DEPENDS ${files} ${script}
        COMMENT "Embedding resources")
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/EmbeddedResources.cpp)
endfunction()
