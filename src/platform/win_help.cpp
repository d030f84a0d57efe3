/*
 * Shows a help file in a window that is a child of the caller's widget, at most one per file path.
 * WinHelp searches the widget's direct children for that path, creates the window if none matches,
 * then brings it forward at the top of its text. The file is read once, at construction, so
 * reopening shows the same text.
 */
#include "win_help.h"

#include <QEvent>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>

namespace zomka {
namespace {

// Text only: nothing the page names is fetched and no link leaves the page.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    HelpWindow(QWidget* owner, const QString& file)
        : QTextBrowser(owner)
        , file_(file)
    {
        setWindowFlag(Qt::Window);
        setWindowTitle(QStringLiteral("ゾムカ君の行進 ヘルプ"));
        // With both off a click only emits anchorClicked, so FollowAnchor alone decides what a
        // link does.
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
        moveCursor(QTextCursor::Start);
        ensureCursorVisible();
        show();
        raise();
        activateWindow();
    }

    QVariant loadResource(int, const QUrl&) override { return {}; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Closing only hides this window, as it is not set to delete on close; WinHelp can find it
        // again later.
        if (event->type() == QEvent::Hide)
            close();
        return false;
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
        // A link to "#keys" scrolls; "other.html#keys" has a path and is ignored.
        if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
            scrollToAnchor(link.fragment());
    }

    QString file_;
};

} // namespace

bool WinHelp(QWidget* hWnd, const std::string& lpszHelpFile, unsigned wCommand, unsigned long)
{
    if (wCommand != HELP_INDEX || !hWnd)
        return false;
    const QString file = QString::fromStdString(lpszHelpFile);
    HelpWindow* window = nullptr;
    for (HelpWindow* open : hWnd->findChildren<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->file() == file)
            window = open;
    }
    if (!window)
        window = new HelpWindow(hWnd, file);
    window->ShowContents();
    return true;
}

} // namespace zomka

#include "win_help.moc"
