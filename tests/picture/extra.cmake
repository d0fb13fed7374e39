# test_picture also runs lavorel-picture's commands in-process; the same table runs again under
# AddressSanitizer, and the loader is fuzzed with libFuzzer when clang++ is at hand.
target_sources(test_picture PRIVATE ${CMAKE_SOURCE_DIR}/tools/picture/picture_commands.cpp)
# The round trips run over the nine pictures the build makes.
add_dependencies(test_picture lavorel_data)

# What the loader, the codec and the tool are built from, without the rest of the lesson.
set(picture_platform_sources ${PLATFORM_SOURCES})
# The platform's catalogue table, which the build writes from po/.
list(APPEND picture_platform_sources ${LAVOREL_CATALOGUE_TABLE})
# The codec's sources are the picture library's own (PICTURE_SOURCES), compiled again here
# with the sanitizers' flags.
set(picture_loader_sources
  ${CMAKE_SOURCE_DIR}/frame/picture.cpp
  ${CMAKE_SOURCE_DIR}/frame/image_block.cpp
  ${CMAKE_SOURCE_DIR}/frame/stop.cpp
  ${PICTURE_SOURCES}
  ${picture_platform_sources})

# The whole table again with AddressSanitizer and UndefinedBehaviorSanitizer, loader included.
if(NOT LAVOREL_SANITIZE AND LAVOREL_SANITIZED_PICTURE_TESTS)
  file(GLOB picture_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  # The peak-memory count replaces operator new, which the sanitizer keeps for itself.
  list(FILTER picture_test_sources EXCLUDE REGEX "peak_memory_test\\.cpp$")
  # Its files are a library of objects, so they compile while the pictures are made; each file
  # its own unit (not batched), as each takes long under the sanitizers and a clean build ends
  # on the last of them.
  add_library(test_picture_asan_objects OBJECT ${picture_test_sources} ${picture_loader_sources}
    ${CMAKE_SOURCE_DIR}/formats/png_io.cpp
    ${CMAKE_SOURCE_DIR}/platform/headless/headless_backend.cpp
    ${CMAKE_SOURCE_DIR}/platform/headless/key_script.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/scripted_backend.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/child_process.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/files.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/running_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/scratch_folder.cpp
    ${CMAKE_SOURCE_DIR}/tools/picture/picture_commands.cpp)
  set_target_properties(test_picture_asan_objects PROPERTIES UNITY_BUILD OFF)
  add_dependencies(test_picture_asan_objects lavorel_catalogue)
  target_include_directories(test_picture_asan_objects PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(test_picture_asan_objects PRIVATE LAVOREL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # -O1, as the fuzz target: the sanitizers' checks are the same, and it compiles in half the time.
  target_compile_options(test_picture_asan_objects PRIVATE -O1 ${test_debug_info}
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_libraries(test_picture_asan_objects PUBLIC PNG::PNG GTest::gtest GTest::gmock)
  add_executable(test_picture_asan)
  add_dependencies(test_picture_asan lavorel_data)
  target_link_options(test_picture_asan PRIVATE -fsanitize=address,undefined)
  target_link_libraries(test_picture_asan PRIVATE test_picture_asan_objects GTest::gtest_main)
  add_test(NAME picture_under_asan COMMAND test_picture_asan)
  # 1.1 s alone, up to 5.4 s with four copies beside 30 busy loops: a hang fails with its name.
  set_tests_properties(picture_under_asan PROPERTIES
    TIMEOUT 60
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1;UBSAN_OPTIONS=halt_on_error=1")
endif()

# The fuzz target: clang's libFuzzer over the loader, compiled apart from the g++ build.
find_program(LAVOREL_CLANGXX NAMES clang++)
if(LAVOREL_CLANGXX)
  set(picture_fuzz_source ${CMAKE_CURRENT_LIST_DIR}/fuzz/show_bgi_fuzz.cpp)
  set(picture_fuzz_support ${CMAKE_SOURCE_DIR}/tests/support/scratch_folder.cpp)
  set(picture_fuzz ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/picture_fuzz)
  file(GLOB picture_fuzz_headers CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/frame/*.h ${CMAKE_SOURCE_DIR}/picture/*.h ${CMAKE_SOURCE_DIR}/platform/*.h
    ${CMAKE_SOURCE_DIR}/base/*.h ${CMAKE_SOURCE_DIR}/formats/*.h ${CMAKE_SOURCE_DIR}/i18n/*.h
    ${CMAKE_SOURCE_DIR}/graphics/*.h)
  if(LAVOREL_WERROR)
    set(picture_fuzz_werror -Werror)
  endif()
  # One command a source, so the files compile side by side, then one link.
  set(picture_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  set(picture_fuzz_objects "")
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/picture_fuzz_objects)
  foreach(source ${picture_fuzz_source} ${picture_fuzz_support} ${picture_loader_sources})
    string(MAKE_C_IDENTIFIER "${source}" object)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/picture_fuzz_objects/${object}.o)
    add_custom_command(OUTPUT ${object}
      COMMAND ${LAVOREL_CLANGXX} -std=c++20 -O1 -g -Wall -Wextra ${picture_fuzz_werror} ${picture_fuzz_flags}
        -I${CMAKE_SOURCE_DIR} -c ${source} -o ${object}
      DEPENDS ${source} ${CMAKE_SOURCE_DIR}/tests/support/scratch_folder.h ${CMAKE_SOURCE_DIR}/scratch/scratch_folder.h
        ${picture_fuzz_headers} lavorel_catalogue
      COMMENT "Compiling ${source} for the picture loader's fuzz target (clang++)"
      VERBATIM)
    list(APPEND picture_fuzz_objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${picture_fuzz}
    COMMAND ${LAVOREL_CLANGXX} ${picture_fuzz_flags} ${picture_fuzz_objects} -o ${picture_fuzz}
    DEPENDS ${picture_fuzz_objects}
    COMMENT "Linking the picture loader's fuzz target"
    VERBATIM)
  add_custom_target(picture_fuzz ALL DEPENDS ${picture_fuzz})

  # About 20 seconds on the seed corpus; what it finds goes to the build folder, not the seeds.
  set(picture_fuzz_corpus ${CMAKE_BINARY_DIR}/picture_fuzz_corpus)
  file(MAKE_DIRECTORY ${picture_fuzz_corpus})
  add_test(NAME picture_fuzz_seeds
    COMMAND ${picture_fuzz} -max_total_time=20 -max_len=4096 -timeout=10 -close_fd_mask=2
      ${picture_fuzz_corpus} ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds)
  # Twenty seconds by design: outside the quick loop (ctest -LE slow). 21.1 s alone, 21.5 s
  # beside 30 busy loops; the limit makes a hang (a start that never ends) fail with its name.
  set_tests_properties(picture_fuzz_seeds PROPERTIES LABELS slow TIMEOUT 120)
endif()

# The peak-memory test counts allocations through tests/support's operator new (in test_picture
# only: test_picture_asan keeps the sanitizer's own).
target_link_libraries(test_picture PRIVATE lavorel_test_heap)
