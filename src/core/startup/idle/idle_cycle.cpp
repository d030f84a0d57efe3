#include "idle_cycle.h"

#include <utility>

namespace zomka {

IdleCycle::IdleCycle(std::function<HoldBack()> check, std::function<bool()> start)
    : check(std::move(check))
    , start(std::move(start))
{
}

void IdleCycle::Idled()
{
    idle = true;
    spent = false;
    Consider();
}

void IdleCycle::Resumed()
{
    idle = false;
}

void IdleCycle::SaverEnded()
{
    saverRuns = false;
    spent = true;
}

void IdleCycle::LookAgain()
{
    Consider();
}

// A start held back stays due until input comes; one that failed does not
// repeat until the next idle time.
void IdleCycle::Consider()
{
    if (!idle || saverRuns || spent || check() != HoldBack::None)
        return;
    saverRuns = start();
    spent = true;
}

} // namespace zomka
