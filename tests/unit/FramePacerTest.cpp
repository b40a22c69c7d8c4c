// Frame pacing without vsync: frames that come early wait for their deadline, so a loop that could
// run at hundreds of frames a second runs at the display's rate; late frames do not wait.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

TEST(FramePacerTest, AFastLoopIsHeldToTheRefreshRate) {
  // A loop whose frames take 1 ms of work, for a simulated second at 60 Hz.
  FramePacer pacer(60);
  double now = 0;
  int frames = 0;
  while (now < 1.0) {
    now += pacer.Wait(now);
    ++frames;
    now += 0.001;
  }
  EXPECT_NEAR(frames, 60, 1);
}

TEST(FramePacerTest, WaitsOnlyWhatIsLeftOfThePeriod) {
  struct Case {
    const char* what;
    double hertz;
    double second;  // when the second frame asks, the first having asked at 0
    double wait;
  };
  const Case cases[] = {
      {"early frame waits for its deadline", 50, 0.005, 0.015},
      {"a frame on time does not wait", 50, 0.02, 0},
      {"a late frame does not wait", 50, 0.03, 0},
      {"a display without a rate is paced at 60 Hz", 0, 0, 1 / FramePacer::kDefaultHertz},
  };
  for (const Case& c : cases) {
    FramePacer pacer(c.hertz);
    EXPECT_EQ(pacer.Wait(0), 0) << c.what;
    EXPECT_NEAR(pacer.Wait(c.second), c.wait, 1e-9) << c.what;
  }
}

TEST(FramePacerTest, ALongStallIsNotFollowedByABurst) {
  // A hidden window waited half a second: the frames after it are paced again at once.
  FramePacer pacer(50);
  pacer.Wait(0);
  EXPECT_EQ(pacer.Wait(0.5), 0);
  EXPECT_NEAR(pacer.Wait(0.501), 0.019, 1e-9);
}

TEST(FramePacerTest, ASlightlyLateFrameKeepsTheRhythm) {
  // Sleeps that overshoot by a little are made up by the next deadline, not carried forward.
  FramePacer pacer(50);
  pacer.Wait(0);
  EXPECT_EQ(pacer.Wait(0.021), 0);              // due at 0.02: late, no wait
  EXPECT_NEAR(pacer.Wait(0.022), 0.018, 1e-9);  // the next is due at 0.04
}

}  // namespace
