#pragma once
// The screen object of the forms run time: the primary screen's size in twips
// and its twips per pixel.
#include <string>

class QScreen;

namespace zomka {

struct ScreenMetrics {
    double Width = 0;  // twips
    double Height = 0; // twips
    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;

    double WidthPixels() const { return Width / TwipsPerPixelX; }
    double HeightPixels() const { return Height / TwipsPerPixelY; }
};

ScreenMetrics MetricsOf(const QScreen* screen);

// Why the saver could not be seen, or "" when it can: Qt's offscreen and
// minimal platforms show no windows, and Qt cannot paint on a screen of 8 bits
// per pixel or fewer.
std::string WhyTheSaverCannotShow();
ScreenMetrics Screen(); // the primary screen

} // namespace zomka
