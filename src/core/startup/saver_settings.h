#pragma once
// What the saver reads from the settings before it starts.
namespace zomka {

struct SaverSettings {
    int red = 0; // the backdrop, 0..255 each
    int green = 0;
    int blue = 0;
    int interval = 0;  // ms between ticks
    int obakeFlag = 0; // as stored: -1 off, 0 on

    bool GhostMode() const { return obakeFlag == 0; }
};

// The five keys from the settings file, brought into their ranges as on Linux.
SaverSettings ReadSaverSettings();

} // namespace zomka
