# One static library per subsystem folder. Sources are found by globbing the folder, so a new class only
# needs its .h/.cpp pair; CMake re-globs on the next build.
#
#   tenoro_add_subsystem(<name> DIRS <folders under src/...> [EXCLUDE <regex>] LINK <libraries>)
function(tenoro_add_subsystem name)
    cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;LINK" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    set(target tenoro_${name})
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC ${ARG_LINK})
        target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
        tenoro_warnings(${target})
    else()
        # A subsystem whose classes do not exist yet is an interface library, so that its dependants link.
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_LINK})
        target_include_directories(${target} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
endfunction()

# The project's own code builds with no warning in every build type: a warning is an error. JUCE's modules and
# Debian's libraries are compiled without these options, and their headers come in as system headers.
function(tenoro_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Woverloaded-virtual -Wno-missing-field-initializers -Werror)
    # GCC 12 takes juce::ListenerList's iterator, which links itself into its list for the length of a call and
    # unlinks in its destructor, for a dangling pointer.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
endfunction()
