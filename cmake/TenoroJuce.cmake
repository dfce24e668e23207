# JUCE's modules, compiled once into two static libraries:
#   tenoro_juce_base  core, events, data structures, graphics, cryptography (no windowing)
#   tenoro_juce_gui   gui basics and gui extra, on top of the base
# Every console library links one of them; nothing else compiles a JUCE module.

find_package(PkgConfig REQUIRED)
pkg_check_modules(TENORO_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# Not used by JUCE: the look-and-feel asks fontconfig's cache whether a typeface is installed (ui/kit).
pkg_check_modules(TENORO_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

set(TENORO_JUCE_BASE_MODULES juce_core juce_events juce_data_structures juce_graphics juce_cryptography)
set(TENORO_JUCE_GUI_MODULES juce_gui_basics juce_gui_extra)

add_library(tenoro_juce_config INTERFACE)
target_include_directories(tenoro_juce_config SYSTEM INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(tenoro_juce_config INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_CURL=0
    JUCE_WEB_BROWSER=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    # Debian's JUCE is built against the system's codecs and zlib.
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0
    "JUCE_ZLIB_INCLUDE_PATH=<zlib.h>"
    JUCE_APPLICATION_NAME_STRING="Tenoro"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}"
    # In a Debug build a failed jassert goes to the current logger, where the test programs make it a failure.
    $<$<CONFIG:Debug>:JUCE_LOG_ASSERTIONS=1>
    $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1>
    $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)
foreach(module IN LISTS TENORO_JUCE_BASE_MODULES TENORO_JUCE_GUI_MODULES)
    target_compile_definitions(tenoro_juce_config INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

function(tenoro_juce_library target)
    set(sources)
    foreach(module IN LISTS ARGN)
        list(APPEND sources "${JUCE_MODULES_DIR}/${module}/${module}.cpp")
    endforeach()
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC tenoro_juce_config)
    # JUCE's own sources are not ours to warn about. Under the sanitizers they are instrumented for memory
    # faults and threads, so that what the console hands them is checked, but not for undefined behaviour:
    # JUCE copies empty blocks from null pointers, which UBSan reports and the console cannot mend.
    target_compile_options(${target} PRIVATE -w)
    if(TENORO_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    endif()
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

tenoro_juce_library(tenoro_juce_base ${TENORO_JUCE_BASE_MODULES})
target_link_libraries(tenoro_juce_base PUBLIC
    PkgConfig::TENORO_FREETYPE PNG::PNG JPEG::JPEG ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS} rt)

tenoro_juce_library(tenoro_juce_gui ${TENORO_JUCE_GUI_MODULES})
target_link_libraries(tenoro_juce_gui PUBLIC tenoro_juce_base)
