# What an application links: all layers as one shared library, and the window as another for hosts that want it.
# Being shared, they keep their third-party libraries to themselves.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(headerFolder ${CMAKE_INSTALL_INCLUDEDIR}/Vesprane)
set(packageFolder ${CMAKE_INSTALL_LIBDIR}/cmake/Vesprane)

function(vesprane_product name fileName)
    add_library(${name} SHARED)
    add_library(Vesprane::${name} ALIAS ${name})
    foreach(folder IN LISTS ARGN)
        cmake_path(GET folder FILENAME layer)
        get_target_property(needs vesprane-${layer} VESPRANE_NEEDS)
        target_sources(${name} PRIVATE $<TARGET_OBJECTS:vesprane-${layer}>)
        target_link_libraries(${name} PRIVATE ${needs})
    endforeach()
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
                                              $<INSTALL_INTERFACE:${headerFolder}>)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${fileName} VERSION ${PROJECT_VERSION}
                                             SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH $ORIGIN)
    install(TARGETS ${name} EXPORT Vesprane)
endfunction()

get_property(folders GLOBAL PROPERTY VESPRANE_FOLDERS)
list(REMOVE_ITEM folders platform/window)
vesprane_product(Vesprane vesprane ${folders})
vesprane_product(Window vesprane-window platform/window)
target_link_libraries(Window PUBLIC Vesprane)

install(DIRECTORY src/ DESTINATION ${headerFolder} FILES_MATCHING PATTERN *.h PATTERN private EXCLUDE)
install(EXPORT Vesprane NAMESPACE Vesprane:: FILE VespraneConfig.cmake DESTINATION ${packageFolder})
write_basic_package_version_file(VespraneConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VespraneConfigVersion.cmake DESTINATION ${packageFolder})
