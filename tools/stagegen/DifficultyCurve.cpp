/*
 * Turns a stage number into a clear share by arithmetic alone: stage 1 gives 0.96, stage 20 about
 * 0.77.
 */
#include "tools/stagegen/DifficultyCurve.h"

#include <algorithm>

double DifficultyCurve::Target(int stage) {
  const double t = (stage - 1) / 999.0;
  const double p = ((stage - 1) % 20) / 19.0;
  double target = 0.9 - 0.45 * t + 0.06 - 0.12 * p;
  if (stage % 10 == 9 || stage % 10 == 0) target -= 0.06;
  if (stage % 10 == 8) target -= 0.03;
  return std::clamp(target, 0.25, 0.97);
}
