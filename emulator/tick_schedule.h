// Ticks on a deadline: tick n falls n periods after the first, whatever the time each
// tick and each pass of the loop take, so that a 16 ms tick gives 62.5 frames a second
// and not fewer. A tick taken late moves the next deadline to the first one still
// ahead: the ticks missed meanwhile are dropped, not run in a burst.
#pragma once

#include <cstdint>

class TickSchedule {
  public:
    // Times in nanoseconds on any steady clock.
    TickSchedule(int64_t period, int64_t first_deadline)
        : period_(period), first_(first_deadline), next_(first_deadline) {}

    bool due(int64_t now) const { return now >= next_; }

    // How long the loop may wait before the next tick is due: 0 when it is due.
    int64_t time_left(int64_t now) const { return now >= next_ ? 0 : next_ - now; }

    // Marks the due tick taken at now.
    void take(int64_t now) {
        const int64_t periods_passed = (now - first_) / period_;
        next_ = first_ + (periods_passed + 1) * period_;
    }

    int64_t next_deadline() const { return next_; }

  private:
    int64_t period_;
    int64_t first_;
    int64_t next_;
};
