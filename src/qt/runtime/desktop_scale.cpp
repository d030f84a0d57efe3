#include "desktop_scale.h"

#include "core/runtime/scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <string>

namespace zomka {
namespace {

std::string globalFactor;
std::string screenFactors;
std::optional<int> chosenScale;

std::string TakeVariable(const char* name)
{
    const char* value = std::getenv(name);
    std::string kept = value ? value : "";
    unsetenv(name);
    return kept;
}

} // namespace

void TakeOverScaling(std::optional<int> chosen)
{
    chosenScale = chosen;
    globalFactor = TakeVariable("QT_SCALE_FACTOR");
    screenFactors = TakeVariable("QT_SCREEN_SCALE_FACTORS");
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
}

double DesktopRatio(const QScreen* screen)
{
    if (chosenScale)
        return *chosenScale;
    if (!screen)
        return 1;
    const int index = static_cast<int>(QGuiApplication::screens().indexOf(const_cast<QScreen*>(screen)));
    // With Qt's scaling off, X gives the desktop's DPI and a ratio of 1;
    // Wayland a DPI of 96 and the output's own scale.
    double ratio = screen->devicePixelRatio() * screen->logicalDotsPerInch() / 96.0;
    if (const auto factor = ScreenFactor(screenFactors, screen->name().toStdString(), index))
        ratio = *factor;
    if (const auto factor = ScreenFactor(globalFactor, "", 0))
        ratio *= *factor;
    return ratio;
}

} // namespace zomka
