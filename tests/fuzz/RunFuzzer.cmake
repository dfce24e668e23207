# Builds the fuzz targets with clang in a build folder of their own, or runs one of them for a bounded time,
# starting from its seed corpus (copied, so that what the fuzzer adds stays in the build folder) and the inputs
# that once failed (read in place, run before anything new). Fails when clang is missing, the build fails, or
# the fuzzer reports a crash, a leak, a hang or too much memory; the input that did it is left in the build
# folder (<target>-crash-..., -leak-..., -timeout-..., -oom-...).
#
#   cmake -DSOURCE_DIR=<fuzz project> -DBINARY_DIR=<its build folder> -DBUILD_ONLY=ON -P RunFuzzer.cmake
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DTARGET=<fuzz target> -DCORPUS=<seed folder>
#         [-DREGRESSIONS=<folder of inputs that once failed>] -DDICTIONARY=<token file> -DMAX_TOTAL_TIME=<seconds>
#         [-DMAX_LEN=<bytes>] [-DFIXTURE=<name of the test that builds the targets>] -P RunFuzzer.cmake
foreach(required IN ITEMS SOURCE_DIR BINARY_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${required}=...")
    endif()
endforeach()

if(BUILD_ONLY)
    find_program(CLANG_C clang)
    find_program(CLANG_CXX clang++)
    if(NOT CLANG_C OR NOT CLANG_CXX)
        message(FATAL_ERROR "clang is not installed (scripts/install-deps installs it)")
    endif()

    if(NOT EXISTS "${BINARY_DIR}/build.ninja")
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G Ninja
                    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_COMPILER=${CLANG_C}" "-DCMAKE_CXX_COMPILER=${CLANG_CXX}"
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "configuring the fuzz targets failed")
        endif()
    endif()

    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "building the fuzz targets failed")
    endif()
    return()
endif()

foreach(required IN ITEMS TARGET CORPUS DICTIONARY MAX_TOTAL_TIME)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${required}=...")
    endif()
endforeach()
if(NOT EXISTS "${BINARY_DIR}/${TARGET}")
    message(FATAL_ERROR "${TARGET} is not built (the ${FIXTURE} test builds it)")
endif()
if(NOT DEFINED MAX_LEN)
    set(MAX_LEN 32768)
endif()
set(regression_folders)
if(DEFINED REGRESSIONS AND IS_DIRECTORY "${REGRESSIONS}")
    set(regression_folders "${REGRESSIONS}")
endif()

set(corpus "${BINARY_DIR}/corpus-${TARGET}")
file(MAKE_DIRECTORY "${corpus}")
file(GLOB seeds "${CORPUS}/*")
file(COPY ${seeds} DESTINATION "${corpus}")

# -timeout: one input that takes longer counts as a hang; -rss_limit_mb: more memory counts as a failure;
# leaks are reported by the address sanitizer's leak check, which libFuzzer runs. New inputs go to the first
# folder only, so the regressions stay as they are.
execute_process(
    COMMAND "${BINARY_DIR}/${TARGET}" "-max_total_time=${MAX_TOTAL_TIME}" -rss_limit_mb=2048
            -timeout=30 "-max_len=${MAX_LEN}" "-dict=${DICTIONARY}" -print_final_stats=1
            "-artifact_prefix=${BINARY_DIR}/${TARGET}-" "${corpus}" ${regression_folders}
    WORKING_DIRECTORY "${BINARY_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a failing input (exit ${result}); see ${BINARY_DIR}")
endif()
