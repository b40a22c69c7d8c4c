/*
 * Paces frames against one running deadline, which each Wait moves on, so calls must come once per
 * frame, in time order.
 */
#include "app/FramePacer.h"

FramePacer::FramePacer(double hertz) : period_(1 / (hertz > 0 ? hertz : kDefaultHertz)) {}

double FramePacer::Wait(double now) {
  if (deadline_ < 0 || now >= deadline_ + period_) {
    deadline_ = now + period_;
    return 0;
  }
  if (now >= deadline_) {
    deadline_ += period_;
    return 0;
  }
  double wait = deadline_ - now;
  deadline_ += period_;
  return wait;
}
