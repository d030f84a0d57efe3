#include "help_window.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace zomka {
namespace {

// Text only: nothing the page names is fetched and no link leaves the page.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    HelpWindow(QWidget* owner, const QString& file)
        : owner_(owner)
        , file_(file)
    {
        setWindowTitle(QStringLiteral("ゾムカ君の行進 ヘルプ"));
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowAnchor);
        owner->installEventFilter(this);
        resize(480, 400);
        Load();
    }

    const QString& file() const { return file_; }

    void ShowContents()
    {
        // The top of the page, margin and all: making the cursor visible
        // would leave a page that was scrolled down a few pixels short.
        moveCursor(QTextCursor::Start);
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        if (!placed_)
            PlaceBesideOwner();
        show();
        raise();
        activateWindow();
    }

    QVariant loadResource(int, const QUrl&) override { return {}; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            close();
        return false;
    }

    // As Windows' help viewer does; the keyboard goes back to the owner.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
            QTextBrowser::keyPressEvent(event);
            return;
        }
        close();
        if (owner_->isVisible())
            owner_->activateWindow();
    }

private:
    void Load()
    {
        QFile in(file_);
        if (!in.open(QIODevice::ReadOnly)) {
            setPlainText(QStringLiteral("ヘルプファイル %1 を開けませんでした。").arg(file_));
            return;
        }
        setHtml(QString::fromUtf8(in.readAll()));
    }

    void FollowAnchor(const QUrl& link)
    {
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
            scrollToAnchor(link.fragment());
    }

    // Once: later it opens where it was left. Its frame is taken to be the
    // owner's.
    void PlaceBesideOwner()
    {
        const QRect owner = owner_->frameGeometry();
        const QSize frame = size() + (owner.size() - owner_->size());
        move(BesideOwner(owner, frame, owner_->screen()->availableGeometry()));
        placed_ = true;
    }

    QWidget* owner_;
    QString file_;
    bool placed_ = false;
};

// The help windows of one owner, one per file. They have no parent widget:
// a child window would be the owner's transient, which sway floats centred over
// the dialog and other compositors keep above it. They go with the owner.
class HelpWindows : public QObject {
    Q_OBJECT
public:
    explicit HelpWindows(QWidget* owner)
        : QObject(owner)
        , owner_(owner)
    {
    }

    HelpWindow& For(const QString& file)
    {
        for (const auto& window : windows_) {
            if (window->file() == file)
                return *window;
        }
        return *windows_.emplace_back(std::make_unique<HelpWindow>(owner_, file));
    }

private:
    QWidget* owner_;
    std::vector<std::unique_ptr<HelpWindow>> windows_;
};

} // namespace

QPoint BesideOwner(const QRect& owner, const QSize& size, const QRect& area)
{
    const int roomRight = area.right() - owner.right();
    const int roomLeft = owner.left() - area.left();
    const bool right = size.width() <= roomRight || (size.width() > roomLeft && roomRight >= roomLeft);
    const int x = right ? owner.right() + 1 : owner.left() - size.width();
    const auto within
        = [](int at, int length, int start, int end) { return std::clamp(at, start, std::max(start, end - length)); };
    return { within(x, size.width(), area.left(), area.right() + 1),
        within(owner.top(), size.height(), area.top(), area.bottom() + 1) };
}

bool WinHelp(QWidget* hWnd, const std::string& lpszHelpFile, unsigned wCommand, unsigned long)
{
    if (wCommand != HELP_INDEX || !hWnd)
        return false;
    auto* windows = hWnd->findChild<HelpWindows*>(QString(), Qt::FindDirectChildrenOnly);
    if (!windows)
        windows = new HelpWindows(hWnd);
    windows->For(QString::fromStdString(lpszHelpFile)).ShowContents();
    return true;
}

} // namespace zomka

#include "help_window.moc"
