# Every source folder contributes to its library through its own CMakeLists.txt;
# this adds each sub-folder of DIR that has one, so folders can be added without
# touching a shared list.
function(quillfern_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# quillfern_add_test(NAME SOURCES a.cpp b.cpp [LIBS lib...] [LABELS x11] [CORE])
# One GoogleTest executable per test folder. CORE tests link only the core library and run
# without a QApplication; the others get the offscreen QApplication test main.
function(quillfern_add_test name)
  cmake_parse_arguments(T "CORE" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # All test executables share two precompiled headers (made in tests/support/CMakeLists.txt).
  if(T_CORE)
    target_link_libraries(${name} PRIVATE quillfern_core quillfern_test_core_main GTest::gtest GTest::gmock ${T_LIBS})
    target_precompile_headers(${name} REUSE_FROM quillfern_test_pch_core)
  else()
    target_link_libraries(${name} PRIVATE quillfern_gui quillfern_test_support GTest::gtest GTest::gmock ${T_LIBS})
    target_precompile_headers(${name} REUSE_FROM quillfern_test_pch_gui)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QUILLFERN_BIN_DIR=${QUILLFERN_BIN_DIR};QUILLFERN_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  # Tests that need a real X server run on xcb (under Xvfb in scripts/test).
  if("x11" IN_LIST T_LABELS)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QT_QPA_PLATFORM=xcb")
  endif()
endfunction()

# quillfern_add_bench(NAME SOURCES ... [LIBS ...])
function(quillfern_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE quillfern_gui benchmark::benchmark ${B_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
endfunction()

# quillfern_window_part(PART [FOLDERS folder...] LINKS lib...): the library quillfern_PART of one
# window-side part, which src/PART/CMakeLists.txt fills (FOLDERS: the folders it is made of, if not
# just PART). It and the parts above it include those folders; it includes the folders of what it
# links and nothing else. Linked shared, it must be whole: a call into a library it
# does not link fails the build.
function(quillfern_window_part part)
  cmake_parse_arguments(W "" "" "FOLDERS;LINKS" ${ARGN})
  set(lib quillfern_${part})
  add_library(${lib} ${QUILLFERN_LIBRARY_KIND})
  if(NOT W_FOLDERS)
    set(W_FOLDERS ${part})
  endif()
  quillfern_include_root(${lib} PUBLIC ${W_FOLDERS})
  target_link_libraries(${lib} PUBLIC ${W_LINKS})
  # No per-library export macro: the parts above ui share its precompiled headers, which need
  # the same definitions (the platform's private D-Bus one keeps it apart).
  set_target_properties(${lib} PROPERTIES DEFINE_SYMBOL "")
  if(part STREQUAL "platform" OR part STREQUAL "ui")
    target_precompile_headers(${lib} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/GuiPrecompiled.h)
  else()
    target_precompile_headers(${lib} REUSE_FROM quillfern_ui)
  endif()
  if(QUILLFERN_SHARED_LIBS)
    target_link_options(${lib} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUILLFERN_WINDOW_PARTS ${lib})
endfunction()

# quillfern_include_root(TARGET SCOPE FOLDER...): TARGET includes the named folders of src/ by
# their usual paths ("shortcuts/Shortcuts.h"), and no other: a folder of its own made of links to
# them. A part that includes a peer's header then fails to compile.
function(quillfern_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${QUILLFERN_SRC_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
