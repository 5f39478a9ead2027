// A visitor of steps passed by reference, for the walks that are not worth a copy for each
// caller: the 128-bit ellipse walks, which serve only half-axes beyond the 64-bit range, and the
// row search of filled ellipses that cross the buffer's edges, whose rows cost their clip anyway.
// One copy of each, called through a pointer at every step, serves every caller instead of a copy
// inlined for each visitor.
#pragma once

#include <cstdint>

class StepVisitor {
  public:
    template <typename Visit>
    explicit StepVisitor(Visit& visit) : context_(&visit), call_(&call<Visit>) {}

    void operator()(int64_t a, int64_t b) const { call_(context_, a, b); }

  private:
    template <typename Visit>
    static void call(void* context, int64_t a, int64_t b) {
        (*static_cast<Visit*>(context))(a, b);
    }

    void* context_;
    void (*call_)(void*, int64_t, int64_t);
};
