# Read by ctest after the discovered gtest cases (bv_tests_TESTS names them all): the long cases start
# first, so that ctest -j ends on short ones rather than waiting for one long case at the end, and the
# cases that share one render wait for each other instead of holding a slot while blocked on its lock.
# The costs are rough seconds; ctest replaces them with the times it measures once it has run.
#
# Given a resource file (./test.sh writes one: as many `cores` as the machine has, and one or two
# `windows`), each case takes one of the two: the real-window cases mostly wait on the clock, so they
# run beside the cases that keep a core busy instead of holding one of their slots. Without the file
# ctest ignores the groups and -j alone decides.
set(bv_long_tests
  "^SeededReplay\\.RecordedGamesOfEveryMode" 90
  "^SoundRenderTest\\." 80
  "^Chapters/CalibrationReplay\\." 60
  "^ShippedStageFilesTest\\.TheGenerator" 30
  "^AutoPlayer\\.Soak" 30
  "^SeededReplay\\." 20
  "^(BombsAndBlocksTest|ClassicSoak|HeadlessRun)\\." 8
  "^RealWindowTest\\." 15)
foreach(test IN LISTS bv_tests_TESTS)
  set(rest ${bv_long_tests})
  while(rest)
    list(POP_FRONT rest pattern cost)
    if(test MATCHES "${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${cost})
      break()
    endif()
  endwhile()
  if(test MATCHES "^RealWindowTest\\.")
    set_tests_properties("${test}" PROPERTIES RESOURCE_GROUPS "windows:1")
  else()
    set_tests_properties("${test}" PROPERTIES RESOURCE_GROUPS "cores:1")
  endif()
  if(test MATCHES "^SoundRenderTest\\.")
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK sound-render)
  endif()
endforeach()
