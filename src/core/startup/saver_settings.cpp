/*
 * Clamps the colours and the tick interval, while the ghost flag passes through unclamped.
 */
#include "saver_settings.h"

#include "settings.h"

namespace zomka {

SaverSettings ReadSaverSettings()
{
    return { ReadClamped(uRed), ReadClamped(uGreen), ReadClamped(uBlue), ReadClamped(HSCROLL),
        ReadSetting(ObakeFlg.key, ObakeFlg.defaultValue) };
}

} // namespace zomka
