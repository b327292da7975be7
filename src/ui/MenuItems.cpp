#include "MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWidget>

namespace MenuItems {

void onClick(QAction *item, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)]() {
        if (item->isCheckable()) {
            const QSignalBlocker block(item);
            item->setChecked(!item->isChecked());
        }
        handler();
    });
}

ShortcutDispatch::ShortcutDispatch(QWidget *window)
    : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

ShortcutDispatch::~ShortcutDispatch()
{
    qApp->removeEventFilter(this);
}

void ShortcutDispatch::add(QAction *item, std::function<void()> before)
{
    // The menu shows the key, but only this dispatcher acts on it.
    item->setShortcutContext(Qt::WidgetShortcut);
    m_entries.append({item, std::move(before)});
}

void ShortcutDispatch::share(QWidget *companion, const QList<QAction *> &items)
{
    if (!m_companions.contains(companion))
        connect(companion, &QObject::destroyed, this, [this, companion] { m_companions.remove(companion); });
    m_companions.insert(companion, items);
}

static QKeySequence sequenceOf(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key->key())));
}

bool ShortcutDispatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    // In a companion window only its shared items' keys are the menu's.
    const QList<QAction *> *sharedOnly = nullptr;
    if (widget->window() != m_window) {
        const auto companion = m_companions.constFind(widget->window());
        if (companion == m_companions.cend())
            return false;
        sharedOnly = &companion.value();
    }
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed = sequenceOf(key);
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.item->shortcut() != pressed || (sharedOnly && !sharedOnly->contains(entry.item)))
            continue;
        if (event->type() == QEvent::ShortcutOverride) {
            // Claim the key so that no other shortcut takes it; the key press follows.
            event->accept();
            return true;
        }
        // Used up here: an ignored key press would travel on to the parent
        // widgets and run the item once more for each of them.
        event->accept();
        if (entry.before)
            entry.before();
        // Qt reports a hidden item as disabled; its shortcut still runs.
        if (entry.item->isEnabled() || !entry.item->isVisible())
            entry.item->trigger();
        return true;
    }
    return false;
}

}
