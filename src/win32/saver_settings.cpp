/*
 * Builds the settings from the declared defaults alone, consulting no stored values.
 */
#include "saver_settings.h"

#include "startup/settings.h"

namespace zomka {

SaverSettings ReadSaverSettings()
{
    return { uRed.defaultValue, uGreen.defaultValue, uBlue.defaultValue, HSCROLL.defaultValue, ObakeFlg.defaultValue };
}

} // namespace zomka
