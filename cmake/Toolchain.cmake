set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Designated initializers leave members out on purpose, to take their defaults.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wnon-virtual-dtor -Woverloaded-virtual
                    -fno-semantic-interposition)

if(VESPRANE_SANITIZE)
    add_compile_options(-fsanitize=${VESPRANE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VESPRANE_SANITIZE})
endif()

if(VESPRANE_DEVELOPER)
    add_compile_options(-Werror)

    find_program(CCACHE ccache)
    if(CCACHE)
        # Paths are hashed relative to the checkout, so that several checkouts share one cache.
        set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
                                        CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime ${CCACHE})
    endif()

    find_program(MOLD mold)
    if(MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()
