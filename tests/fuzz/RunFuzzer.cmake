# Builds the project-file fuzz target with clang in a build folder of its own and runs it for a bounded time,
# starting from the seed corpus (copied, so that what the fuzzer adds stays in the build folder). Fails when
# clang is missing, the build fails, or the fuzzer reports a crash, a leak, a hang or too much memory; the
# input that did it is left in the build folder (crash-..., leak-..., timeout-..., oom-...).
#
#   cmake -DSOURCE_DIR=<fuzz project> -DBINARY_DIR=<its build folder> -DCORPUS=<seed folder>
#         -DDICTIONARY=<token file> -DMAX_TOTAL_TIME=<seconds> [-DTARGET=<fuzz target>] [-DMAX_LEN=<bytes>]
#         -P RunFuzzer.cmake
foreach(required IN ITEMS SOURCE_DIR BINARY_DIR CORPUS DICTIONARY MAX_TOTAL_TIME)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunFuzzer.cmake needs -D${required}=...")
    endif()
endforeach()
if(NOT DEFINED TARGET)
    set(TARGET tenoro_project_file_fuzzer)
endif()
if(NOT DEFINED MAX_LEN)
    set(MAX_LEN 32768)
endif()

if(NOT DEFINED TARGET)
    set(TARGET tenoro_project_file_fuzzer)
endif()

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
        message(FATAL_ERROR "configuring the fuzz target failed")
    endif()
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target "${TARGET}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the fuzz target failed")
endif()

set(corpus "${BINARY_DIR}/corpus-${TARGET}")
file(MAKE_DIRECTORY "${corpus}")
file(GLOB seeds "${CORPUS}/*")
file(COPY ${seeds} DESTINATION "${corpus}")

# -timeout: one input that takes longer counts as a hang; -rss_limit_mb: more memory counts as a failure;
# leaks are reported by the address sanitizer's leak check, which libFuzzer runs.
execute_process(
    COMMAND "${BINARY_DIR}/${TARGET}" "-max_total_time=${MAX_TOTAL_TIME}" -rss_limit_mb=2048
            -timeout=30 "-max_len=${MAX_LEN}" "-dict=${DICTIONARY}" -print_final_stats=1 "-artifact_prefix=${BINARY_DIR}/"
            "${corpus}"
    WORKING_DIRECTORY "${BINARY_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a failing input (exit ${result}); see ${BINARY_DIR}")
endif()
