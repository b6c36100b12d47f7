# Makes the static library vesprane-<name> from a folder of src/, without the layers declared inside it before.
# USES names the layers that it may include, NEEDS the third-party libraries of its sources.
function(vesprane_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "USES;NEEDS")
    cmake_path(GET folder FILENAME name)
    get_property(earlier GLOBAL PROPERTY VESPRANE_FOLDERS)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(inner IN LISTS earlier)
        list(FILTER sources EXCLUDE REGEX "/src/${inner}/")
    endforeach()

    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/Empty.cpp)
        file(CONFIGURE OUTPUT ${sources} CONTENT "")
    endif()
    add_library(vesprane-${name} STATIC ${sources})
    target_include_directories(vesprane-${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vesprane-${name} PRIVATE ${layer_NEEDS})

    set(visible ${folder})
    foreach(used IN LISTS layer_USES)
        target_link_libraries(vesprane-${name} PUBLIC vesprane-${used})
        get_target_property(visibleThere vesprane-${used} VESPRANE_VISIBLE)
        list(APPEND visible ${visibleThere})
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set_target_properties(vesprane-${name} PROPERTIES VESPRANE_VISIBLE "${visible}" VESPRANE_NEEDS "${layer_NEEDS}")
    set_property(GLOBAL APPEND PROPERTY VESPRANE_FOLDERS ${folder})
endfunction()

# Fails the build when a layer includes one that it does not use.
function(vesprane_check_includes)
    get_property(folders GLOBAL PROPERTY VESPRANE_FOLDERS)
    set(rules "set(folders ${folders})\n")
    foreach(folder IN LISTS folders)
        cmake_path(GET folder FILENAME name)
        get_target_property(visible vesprane-${name} VESPRANE_VISIBLE)
        string(APPEND rules "set(visible_${folder} ${visible})\n")
    endforeach()
    file(CONFIGURE OUTPUT IncludeRules.cmake CONTENT "${rules}")

    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
    add_custom_command(
        OUTPUT includes.checked
        COMMAND ${CMAKE_COMMAND} -DRULES=${PROJECT_BINARY_DIR}/IncludeRules.cmake -DROOT=${PROJECT_SOURCE_DIR}/src
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch includes.checked
        DEPENDS ${files} ${PROJECT_BINARY_DIR}/IncludeRules.cmake
        COMMENT "Checking include directions")
    add_custom_target(vesprane-includes ALL DEPENDS includes.checked)
endfunction()
