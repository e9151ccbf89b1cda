# Checks that scripts/test installs every package group of
# scripts/packages.txt that the build or a test needs (all but "docs", which
# CI installs before the reference is built), so that no test is skipped on
# a fresh machine or in CI for want of a package.
#   cmake -DROOT=<source dir> -P check_test_groups.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${ROOT}/scripts/packages.txt lines REGEX "^[a-z]+:")
file(STRINGS ${ROOT}/scripts/test setup REGEX "^scripts/setup ")
string(REPLACE " " ";" installed "${setup}")
foreach(line IN LISTS lines)
  string(REGEX REPLACE ":.*" "" group "${line}")
  if(NOT group STREQUAL "docs" AND NOT group IN_LIST installed)
    message(SEND_ERROR "scripts/test does not install the group \"${group}\" of scripts/packages.txt")
  endif()
endforeach()
