/*
 * The handler just stores the signal's number for Caught() to return.
 */
#include "app/StopSignals.h"

#include <signal.h>

namespace {

// Volatile, so each Caught() reads it anew.
volatile sig_atomic_t caught = 0;

void Remember(int signal) { caught = signal; }

}  // namespace

void StopSignals::Catch() {
  struct sigaction action {};
  action.sa_handler = Remember;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Caught() { return caught; }
