#pragma once
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

// Menu items whose handlers own the check marks, and shortcut keys that belong
// to the menu rather than to the focused widget.
namespace MenuItems {

// Runs handler on every click of the item. A checkable item's own flip of its
// check mark is undone first, so only the handler sets the mark.
void onClick(QAction *item, std::function<void()> handler);

// One line of the program's table of menu items: the item (by objectName,
// see MenuIds) and what its click runs.
struct Binding {
    QString objectName;
    std::function<void()> handler;
};

// Sees every key press aimed at a widget of `window` before that widget does.
// A key that is the shortcut of a registered item runs the handlers of the
// menus above the item (`before`), then the item's click if the item is
// enabled; the key is used up either way.
class ShortcutDispatch : public QObject
{
public:
    explicit ShortcutDispatch(QWidget *window);
    ~ShortcutDispatch() override;
    void add(QAction *item, std::function<void()> before = {});
    // The keys of these registered items also act while a widget of
    // `companion` (a window kept open beside `window`) has the key; every
    // other key stays the companion's own.
    void share(QWidget *companion, const QList<QAction *> &items);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QAction *item;
        std::function<void()> before;
    };
    QWidget *m_window;
    QList<Entry> m_entries;
    QHash<QWidget *, QList<QAction *>> m_companions;
};

}
