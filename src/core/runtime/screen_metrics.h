#pragma once
// The screen object of the forms run time: a screen's size in twips and its
// twips per pixel.

namespace zomka {

struct ScreenMetrics {
    double Width = 0;  // twips
    double Height = 0; // twips
    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;

    double WidthPixels() const { return Width / TwipsPerPixelX; }
    double HeightPixels() const { return Height / TwipsPerPixelY; }
};

} // namespace zomka
