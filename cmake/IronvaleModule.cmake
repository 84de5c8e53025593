# One static library per game module (a folder of Classes/), with its GoogleTest
# executable built from the mirrored folder under tests/ when that folder exists.
#
#   ironvale_module(NAME foundation DEPS core_info LIBS SQLite::SQLite3)
#
# creates `core_foundation` from every .cpp below the calling folder and, when
# tests/foundation exists, `test_foundation` from every .cpp there.
function(ironvale_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  set(target core_${M_NAME})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${placeholder}" "// this module has no sources yet\n")
    set(sources "${placeholder}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/Classes")
  ironvale_link_order(M_DEPS)
  target_link_libraries(${target} PUBLIC ironvale_engine ${M_DEPS} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY IRONVALE_CORE_MODULES ${target})

  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/Classes" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(test_dir "${PROJECT_SOURCE_DIR}/tests/${rel}")
  # One list entry per module: the fields, test libraries included, joined by "|".
  string(REPLACE ";" "|" test_libs "${M_TEST_LIBS}")
  set_property(GLOBAL APPEND PROPERTY IRONVALE_MODULE_TESTS "${M_NAME}|${test_dir}|${target}|${test_libs}")
endfunction()

# Puts the module libraries in `list_var` into the order IRONVALE_LINK_ORDER
# names: as listed, reversed, or shuffled (seeded by IRONVALE_LINK_SHUFFLE_SEED).
# Every module names what it uses, so any order must link; the other orders
# are there to try that.
function(ironvale_link_order list_var)
  set(items ${${list_var}})
  if(IRONVALE_LINK_ORDER STREQUAL "reversed")
    list(REVERSE items)
  elseif(IRONVALE_LINK_ORDER STREQUAL "shuffled")
    set(shuffled "")
    list(LENGTH items remaining)
    while(remaining GREATER 0)
      string(RANDOM LENGTH 6 ALPHABET 123456789 draw)
      math(EXPR pick "${draw} % ${remaining}")
      list(GET items ${pick} item)
      list(REMOVE_AT items ${pick})
      list(APPEND shuffled ${item})
      math(EXPR remaining "${remaining} - 1")
    endwhile()
    set(items ${shuffled})
  elseif(NOT IRONVALE_LINK_ORDER STREQUAL "listed")
    message(FATAL_ERROR "IRONVALE_LINK_ORDER is listed, reversed or shuffled, not \"${IRONVALE_LINK_ORDER}\"")
  endif()
  set(${list_var} ${items} PARENT_SCOPE)
endfunction()

# Test executables are created once tests/ is read (the support library must exist).
function(ironvale_add_test_executable name dir)
  file(GLOB test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT test_sources)
    return()
  endif()
  add_executable(test_${name} ${test_sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} ironvale_test_support GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${dir}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                       PROPERTIES TIMEOUT 300 ENVIRONMENT "IRONVALE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                                  LABELS test_${name})
endfunction()
