#pragma once
// The values the forms share for the whole run. Each starts at 0, as an unset
// value counts.
namespace zomka {

struct SharedValues {
    int RedValue = 0; // backdrop colour components, 0..255
    int GreenValue = 0;
    int BlueValue = 0;
    int ObakeFlag = 0;            // ghost mode as stored: -1 off, 0 on
    bool GhostMode = false;       // draw the ghost parade
    double ScreenWidthPixels = 0; // the right-hand wrap limit
};

inline SharedValues Shared;

} // namespace zomka
