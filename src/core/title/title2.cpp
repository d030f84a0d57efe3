/*
 * Applies each timeline tick to the controls; the final tick stops the timer before unloading the
 * form.
 */
#include "title2.h"

namespace zomka {

void title2::Timer1_Timer()
{
    const TitleAction action = timeline_.Tick();
    if (action.reveal)
        c.Image1.at(*action.reveal)->SetVisible(true);
    if (action.interval)
        c.Timer1.SetInterval(*action.interval);
    if (action.unload) {
        c.Timer1.SetEnabled(false);
        c.Me.Unload();
    }
}

} // namespace zomka
