// The forms' faces resolve only once their substitutions are installed, as the
// settings dialog does before it builds its controls; every test here runs
// after that.
#include "qt/resources/fonts.h"

#include <gtest/gtest.h>

namespace {

class FontEnvironment : public ::testing::Environment {
public:
    void SetUp() override { zomka::InstallFontSubstitutions(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

} // namespace
