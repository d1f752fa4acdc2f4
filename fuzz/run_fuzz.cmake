# Run by ctest: builds the fuzz project with clang and runs each target for
# RUNS inputs from the seeds. Prints TABULO_FUZZ_SKIPPED (which the test
# reports as skipped) when clang or its libFuzzer runtime is missing.
# Variables: SOURCE (this folder), BINARY (build folder), RUNS.
find_program(CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
if(NOT CLANGXX)
  message("TABULO_FUZZ_SKIPPED: no clang++ on this machine")
  return()
endif()
find_program(NINJA NAMES ninja ninja-build)
if(NINJA)
  set(generator -G Ninja)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} ${generator} -DCMAKE_CXX_COMPILER=${CLANGXX}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "configuring the fuzz targets failed:\n${output}")
endif()
if(EXISTS ${BINARY}/libfuzzer-unavailable)
  file(READ ${BINARY}/libfuzzer-unavailable why)
  message("TABULO_FUZZ_SKIPPED: ${why}")
  return()
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 2
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "building the fuzz targets failed:\n${output}")
endif()

foreach(target import_text read_text_file recovery_copy)
  # The seeds are copied: libFuzzer adds what it finds to its corpus folder,
  # and the source tree stays as it is.
  set(corpus ${BINARY}/corpus/${target})
  file(MAKE_DIRECTORY ${corpus})
  file(GLOB seeds ${SOURCE}/seeds/${target}/*)
  file(COPY ${seeds} DESTINATION ${corpus})
  execute_process(
    COMMAND ${BINARY}/${target}_fuzz -runs=${RUNS} -seed=1 -max_len=8192 -timeout=20 -rss_limit_mb=2048 ${corpus}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result)
    message(FATAL_ERROR "${target}_fuzz failed (${result}):\n${output}")
  endif()
  string(REGEX MATCH "Done [0-9]+ runs[^\n]*" done "${output}")
  message("${target}_fuzz: ${done}")
endforeach()
