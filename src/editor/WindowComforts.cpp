// The entry window's desktop comforts: the Recent Pedigrees submenu, dropped
// pedigree files, fitting and centring on the screen, the Generations radio
// group and the beginning of a name shown when the focus leaves its box.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "platform/PathParts.h"
#include "platform/RecentList.h"

#include <QActionGroup>
#include <QCursor>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

// The designed client area below the menu bar, above the 19 of the status bar.
static const QSize kClientArea(574, 501);

QSize MainWindow::designedSize() const
{
    return QSize(kClientArea.width(), m_ui->mnuMain->sizeHint().height() + kClientArea.height() + 19);
}

void MainWindow::setUpComforts()
{
    // The client area keeps its designed size inside a scroll area, which
    // only shows scroll bars when the screen is too small for the window.
    QWidget *client = takeCentralWidget();
    client->setFixedSize(kClientArea);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrMain"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the focus and the tab order stay with the boxes
    scroll->setWidget(client);
    setCentralWidget(scroll);

    // One-of-three marks; the handlers still set every mark themselves.
    auto *generations = new QActionGroup(this);
    generations->setObjectName(QStringLiteral("grpGenerations"));
    generations->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *item : {m_ui->mnuGenerationsThree, m_ui->mnuGenerationsFour, m_ui->mnuGenerationsFive})
        generations->addAction(item);

    setAcceptDrops(true);
    showRecentItems();
    connect(m_ui->mnuFile, &QMenu::aboutToShow, this, &MainWindow::fileMenuAboutToShow);
}

void MainWindow::setRecentList(RecentList *list)
{
    if (m_recent)
        disconnect(m_recent, nullptr, this, nullptr);
    m_recent = list;
    if (m_recent)
        connect(m_recent, &RecentList::changed, this, &MainWindow::showRecentItems);
    showRecentItems();
}

void MainWindow::fileMenuAboutToShow()
{
    // The items show the list in memory; what other copies of the program
    // changed shows once the file has been read again.
    if (m_recent)
        m_recent->refresh();
    showRecentItems();
}

void MainWindow::showRecentItems()
{
    const QStringList labels = RecentFiles::menuLabels(m_recent ? m_recent->paths() : QStringList());
    for (int number = 1; number <= RecentFiles::kMaximum; ++number) {
        QAction *item = menuItem(QStringLiteral("mnuFileRecent") + QString::number(number));
        item->setText(labels.value(number - 1));
        item->setVisible(number <= labels.size());
    }
    m_ui->mnuFileRecent->menuAction()->setEnabled(!labels.isEmpty());
}

void MainWindow::fitToScreen(const QRect &available)
{
    const QSize frame = frameGeometry().size() - geometry().size();
    setFixedSize(designedSize().boundedTo(available.size() - frame));
}

void MainWindow::placeOnPointerScreen()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    placeOnScreen(screen ? screen : QGuiApplication::primaryScreen());
}

void MainWindow::placeOnScreen(QScreen *screen)
{
    if (!screen)
        return;
    setScreen(screen);
    winId();  // the platform window, whose frame counts where known before showing
    const QRect available = screen->availableGeometry();
    fitToScreen(available);
    // On Wayland the compositor places windows.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    move(frame.topLeft());
}

void MainWindow::keepFittingScreen()
{
    if (QWindow *handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
            if (screen)
                fitToScreen(screen->availableGeometry());
        });
}

// The one local ".ped" file a drag carries (".ped" exactly, as Open takes), or empty.
static QString draggedPedigree(const QMimeData *data)
{
    if (!data || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return QString();
    const QString path = data->urls().constFirst().toLocalFile();
    return PathParts::extension(path) == QLatin1String(".ped") ? path : QString();
}

bool MainWindow::fileDragEvent(QEvent *event)
{
    auto *drag = static_cast<QDropEvent *>(event);  // enter and move events are drop events too
    if (!drag->mimeData() || !drag->mimeData()->hasUrls())
        return false;  // text dragged into a box stays the box's business
    const QString path = draggedPedigree(drag->mimeData());
    if (path.isEmpty()) {
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    // Opened after the drop has finished, so the question does not hold up the drag's source.
    if (event->type() == QEvent::Drop && m_openDropped)
        QMetaObject::invokeMethod(this, [this, path] { m_openDropped(path); }, Qt::QueuedConnection);
    return true;
}

void MainWindow::showBeginningOnLeave(QLineEdit *box, const QFocusEvent *event)
{
    // A menu or another window taking the focus leaves the box as it is.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    box->setCursorPosition(0);
}
