/*
 * Gives tests of the settings dialog a clean start and short ways to reach its controls. SetUp
 * empties the scratch folder and the shared values, Open then writes the settings file and builds
 * the dialog, and the finders look controls up in it by name.
 */
#pragma once
// A settings dialog opened on a private settings folder, with its controls
// found by their designed names.
#include "settings_file.h"
#include "qt/setup/frmsetup_window.h"
#include "qt/setup/scroll_bar.h"
#include "core/startup/shared_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

// Declared outside the namespace because googletest looks for PrintTo in the namespace of the
// argument's type, and QString's is the global one.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zomka {

class FrmSetupTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::ResetScratch();
        Shared = SharedValues {};
    }

    // Without lines no file is written, so the dialog opens as on a first run.
    void Open(const test::SettingLines& file = {})
    {
        if (!file.empty())
            test::WriteSettingsFile(file);
        dialog = std::make_unique<FrmSetupWindow>();
    }

    // Throws on an unknown name, since a reference cannot report a missing control.
    template <class Control>
    Control& Find(const std::string& name) const
    {
        auto* control = dialog->findChild<Control*>(QString::fromStdString(name));
        if (!control)
            throw std::runtime_error("no control " + name);
        return *control;
    }

    HScrollBar& Bar(const std::string& name) const { return Find<HScrollBar>(name); }
    QString LabelText(const std::string& name) const { return Find<QLabel>(name).text(); }

    // The help windows: top-level windows of their own, not the dialog's children.
    static QList<QTextBrowser*> HelpWindows()
    {
        QList<QTextBrowser*> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* help = qobject_cast<QTextBrowser*>(window))
                windows.append(help);
        }
        return windows;
    }

    // Null until Open has run, so the finders must not be called before it.
    std::unique_ptr<FrmSetupWindow> dialog;
};

} // namespace zomka
