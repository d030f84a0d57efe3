#pragma once
// The screen object of the forms run time: the primary screen's size in twips
// and its twips per pixel.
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
ScreenMetrics Screen(); // the primary screen

} // namespace zomka
