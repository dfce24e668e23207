# TENORO_SANITIZE: builds every target of the tree (the console, its libraries, JUCE's modules and the test
# programs) with AddressSanitizer and UndefinedBehaviorSanitizer. Meant for a build directory of its own:
#   cmake -S . -B build-asan -G Ninja -DTENORO_SANITIZE=ON
# A sanitizer report stops the program with a failure (halt_on_error), so a test run fails on the first one.
option(TENORO_SANITIZE "Build every target with -fsanitize=address,undefined" OFF)

if(TENORO_SANITIZE)
    set(TENORO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${TENORO_SANITIZE_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()

# TENORO_SANITIZE_THREAD: builds every target with ThreadSanitizer, for the test programs whose threads share
# state (scripts/test builds and runs the proxy tests so in a build directory of its own). Not together with
# TENORO_SANITIZE: the two sanitizers exclude each other.
option(TENORO_SANITIZE_THREAD "Build every target with -fsanitize=thread" OFF)

if(TENORO_SANITIZE_THREAD)
    if(TENORO_SANITIZE)
        message(FATAL_ERROR "TENORO_SANITIZE and TENORO_SANITIZE_THREAD exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
