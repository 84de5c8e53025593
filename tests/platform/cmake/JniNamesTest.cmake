# The JNI names of the product library's entry points, from the package build
# setting: a table of packages, classes and methods with the names JNI looks
# up, and the names refused. Run: cmake -P JniNamesTest.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../../cmake/JniNames.cmake")

set(failures 0)
# name | package | class | method | expected name ("" when refused)
set(cases
    "default_package|com.ironvale.game|JNICallManagerJ|sendToNative|Java_com_ironvale_game_JNICallManagerJ_sendToNative"
    "other_package|org.example.tanks|JNICallManagerJ|saveJObjectToNative|Java_org_example_tanks_JNICallManagerJ_saveJObjectToNative"
    "underscores_escaped|org.my_studio.game_2|Engine_Native|native_step|Java_org_my_1studio_game_12_Engine_1Native_native_1step"
    "one_part_package|ironvale|EngineNative|nativePause|Java_ironvale_EngineNative_nativePause"
    "dash_refused|com.iron-vale|JNICallManagerJ|sendToNative|"
    "empty_part_refused|com..game|JNICallManagerJ|sendToNative|"
    "leading_digit_refused|com.1game|JNICallManagerJ|sendToNative|"
    "dollar_class_refused|com.ironvale.game|Outer$Inner|sendToNative|"
    "empty_method_refused|com.ironvale.game|JNICallManagerJ||")
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 package)
  list(GET fields 2 class)
  list(GET fields 3 method)
  list(GET fields 4 expected)
  ironvale_jni_name(got why "${package}" "${class}" "${method}")
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${name}: got \"${got}\" (${why}), expected \"${expected}\"")
    math(EXPR failures "${failures} + 1")
  elseif(expected STREQUAL "" AND why STREQUAL "")
    message(SEND_ERROR "${name}: refused without a reason")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures EQUAL 0)
  message(STATUS "JNI names: every case holds")
endif()
