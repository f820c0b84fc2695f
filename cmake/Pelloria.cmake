# Build conventions shared by every area.
#
#   pelloria_library(NAME [SOURCES files...] [DEPS targets...])
#                                               in src/<area>/CMakeLists.txt: the folder's *.cpp
#                                               (not recursive) become library pelloria_NAME.
#       SOURCES: only these files of the folder, for a few files of a lower layer kept in a
#       folder of a higher one; declared first, the folder's own library leaves them out.
#   pelloria_test(NAME [OPTIMISED] [COST s] [PROCESSORS n] [DEPS targets...])
#                                               in tests/<area>/CMakeLists.txt: the folder's *.cpp
#                                               become test executable test_NAME, run by CTest.
#       COST: the seconds one of its tests takes, so ctest starts the long ones first even on a
#       fresh build; PROCESSORS: the cores one of its tests keeps busy.
#       OPTIMISED: long plays of the game's code. A sanitizer build runs them from an optimised
#       build of the same tree without sanitizers (its own folder with "-optimised" added, beside
#       it, so the compiler cache serves it and the bench preset alike); the code they play stays
#       checked under the sanitizers by the other tests.
#   pelloria_bench(NAME [DEPS targets...])     in bench/: benchmark executable bench_NAME.
# DEPS name libraries without the prefix (core_app) or any imported target (SDL2::SDL2).

set(PELLORIA_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
add_library(pelloria_all INTERFACE)

function(pelloria_add_subdirectories root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/${rel})
  endforeach()
endfunction()

function(pelloria_resolve_deps out)
  set(resolved)
  foreach(dep ${ARGN})
    if(dep MATCHES "::" OR dep MATCHES "^pelloria_" OR dep MATCHES "^-")
      list(APPEND resolved ${dep})
    else()
      list(APPEND resolved pelloria_${dep})
    endif()
  endforeach()
  set(${out} ${resolved} PARENT_SCOPE)
endfunction()

function(pelloria_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  get_directory_property(claimed PELLORIA_CLAIMED_SOURCES)
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
    set_property(DIRECTORY APPEND PROPERTY PELLORIA_CLAIMED_SOURCES ${sources})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources AND claimed)
      list(REMOVE_ITEM sources ${claimed})
    endif()
  endif()
  pelloria_resolve_deps(deps ${ARG_DEPS})
  if(sources)
    add_library(pelloria_${name} STATIC ${sources})
    target_include_directories(pelloria_${name} PUBLIC ${PELLORIA_ROOT}/src)
    target_link_libraries(pelloria_${name} PUBLIC ${deps})
  else()
    add_library(pelloria_${name} INTERFACE)
    target_include_directories(pelloria_${name} INTERFACE ${PELLORIA_ROOT}/src)
    target_link_libraries(pelloria_${name} INTERFACE ${deps})
  endif()
  target_link_libraries(pelloria_all INTERFACE pelloria_${name})
  set_property(GLOBAL APPEND PROPERTY PELLORIA_LIBRARIES pelloria_${name})
  set_property(GLOBAL PROPERTY PELLORIA_FOLDER_pelloria_${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Writes the table the layer check reads: a line per library, with its folder, its sources (its
# folder when it has none) and the targets it links, tab-separated, paths relative to src/. Call
# it once every library is declared.
function(pelloria_write_link_table path)
  get_property(libraries GLOBAL PROPERTY PELLORIA_LIBRARIES)
  get_filename_component(src ${PELLORIA_ROOT}/src ABSOLUTE)
  set(lines)
  foreach(library ${libraries})
    get_property(folder GLOBAL PROPERTY PELLORIA_FOLDER_${library})
    file(RELATIVE_PATH folder ${src} ${folder})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
      set(sources ${folder})
    else()
      get_target_property(links ${library} LINK_LIBRARIES)
      get_target_property(absolute ${library} SOURCES)
      set(sources)
      foreach(source ${absolute})
        file(RELATIVE_PATH source ${src} ${source})
        list(APPEND sources ${source})
      endforeach()
    endif()
    if(NOT links)
      set(links)
    endif()
    list(JOIN sources " " sources)
    list(JOIN links " " links)
    list(APPEND lines "${library}\t${folder}\t${sources}\t${links}")
  endforeach()
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}\n" @ONLY)
endfunction()

function(pelloria_test name)
  cmake_parse_arguments(ARG "OPTIMISED" "COST;PROCESSORS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder being started holds no test yet
  endif()
  if(ARG_OPTIMISED AND PELLORIA_SANITIZE)
    pelloria_run_optimised_tests()
    return()
  endif()
  pelloria_resolve_deps(deps ${ARG_DEPS})
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PELLORIA_ROOT}/src ${PELLORIA_ROOT}/tests)
  target_link_libraries(test_${name} PRIVATE ${deps} GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    PELLORIA_BINARY_DIR="${CMAKE_BINARY_DIR}" PELLORIA_SOURCE_DIR="${PELLORIA_ROOT}")
  set(schedule)
  foreach(property COST PROCESSORS)
    if(ARG_${property})
      list(APPEND schedule ${property} ${ARG_${property}})
    endif()
  endforeach()
  # Listing a sanitizer build's tests can take far longer than the default 5 s on a loaded
  # machine, and a listing that times out stops the whole run.
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" ${schedule})
  if(ARG_OPTIMISED)
    pelloria_optimised_test_needs(test_${name})
  endif()
endfunction()

# In the optimised build: targets its tests need, which the sanitizer build has it build.
function(pelloria_optimised_test_needs)
  if(NOT TARGET pelloria_optimised_tests)
    add_custom_target(pelloria_optimised_tests)
  endif()
  add_dependencies(pelloria_optimised_tests ${ARGN})
endfunction()

# In a sanitizer build, for the folder being configured (by pelloria_test, or by a folder whose
# tests are no executable of their own): the same folder of the optimised build
# (made once, as pelloria_optimised, and built with every build of this one) joins this build's
# tests. Until that build has been configured a failing placeholder test says so.
function(pelloria_run_optimised_tests)
  set(optimised ${CMAKE_BINARY_DIR}-optimised)
  if(NOT TARGET pelloria_optimised)
    include(ExternalProject)
    set(forwarded)
    foreach(setting CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER)
      if(${setting})
        list(APPEND forwarded -D${setting}=${${setting}})
      endif()
    endforeach()
    ExternalProject_Add(pelloria_optimised
      SOURCE_DIR ${PELLORIA_ROOT}
      BINARY_DIR ${optimised}
      CMAKE_GENERATOR ${CMAKE_GENERATOR}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPELLORIA_BENCH=OFF ${forwarded}
      BUILD_COMMAND ${CMAKE_COMMAND} --build ${optimised} --target pelloria_optimised_tests
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      USES_TERMINAL_BUILD ON)
  endif()
  file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  set(tests ${optimised}/${folder}/CTestTestfile.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/optimised_tests.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${tests}\")\n  include(\"${tests}\")\nelse()\n"
    "  add_test(optimised_tests_NOT_BUILT optimised_tests_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

function(pelloria_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  pelloria_resolve_deps(deps ${ARG_DEPS})
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${deps} benchmark::benchmark_main)
endfunction()

# In fuzz/<area>/CMakeLists.txt: libFuzzer target fuzz_NAME from the folder's *.cpp. Only the
# `fuzz` preset (clang) builds them; `pelloria_fuzzers` builds them all and nothing else.
function(pelloria_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES Clang)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  pelloria_resolve_deps(deps ${ARG_DEPS})
  add_executable(fuzz_${name} ${sources})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${deps})
  if(NOT TARGET pelloria_fuzzers)
    add_custom_target(pelloria_fuzzers)
  endif()
  add_dependencies(pelloria_fuzzers fuzz_${name})
endfunction()
