/*
 * Offers library dog names in a popup under a pedigree box as the breeder types. A NameIndex is
 * built in the background from a library snapshot each time the library reports ready. Until it
 * arrives, the box being typed in is remembered, and it gets its names once the index is in. Each
 * edit strips markup and titles from the typed part, looks it up by word prefix, puts names of the
 * box's sex first and shows them in a QCompleter popup. Choosing a name rewrites the whole text,
 * keeping the surrounding markup and any typed titles. The event filter shares keys between the
 * box, the popup and the window's menu shortcuts.
 */
#include "NameCompletion.h"

#include "core/DogDetails.h"
#include "core/Markup.h"
#include "core/NameTitles.h"
#include "library/FamilyTree.h"
#include "library/Library.h"
#include "library/LibraryNames.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>
#include <optional>

namespace {

// What is looked for: the text without markup and leading or trailing
// titles, its letters folded as name keys fold them.
QString searchForm(const QString &text, bool titlesAnywhere)
{
    // The index calls this with titlesAnywhere true, so titles are dropped wherever they stand.
    // Typed text keeps titles in the middle and loses only leading and trailing ones.
    const QString bare = Markup::withoutTags(text);
    return DogDetails::foldedLetters(titlesAnywhere ? NameTitles::withoutTitlesAnywhere(bare)
                                                    : NameTitles::withoutTitles(bare));
}

// A box's text as markup before, the typed part, and markup after.
struct Parts {
    QString before;
    QString typed;
    QString after;
};

Parts partsOf(const QString &text)
{
    // Tags at the very start, each optionally preceded by whitespace, form the before part. For
    // "<b>Rex</b> " the before part is "<b>", the rest is "Rex</b> ", the after part is "</b> "
    // and the typed part is "Rex".
    static const QRegularExpression leading(QStringLiteral("^(?:\\s*<[^<>]*>)*"));
    static const QRegularExpression trailing(QStringLiteral("(?:<[^<>]*>\\s*)*$"));
    Parts parts;
    parts.before = leading.match(text).captured(0);
    const QString rest = text.mid(parts.before.size());
    // The trailing match runs on the rest only, so a tag already counted as before is never
    // counted as after too. Text that is all tags gives an empty typed part.
    parts.after = trailing.match(rest).captured(0);
    parts.typed = rest.chopped(parts.after.size());
    return parts;
}

// The typed text lies within champion marks of its own.
bool markedAsChampion(const Parts &parts)
{
    // A single letter placed between the surrounding markup shows whether that markup alone styles
    // the typed text as champion. value() gives false when the index lies outside the flags.
    const Markup::Styled shown = Markup::styled(parts.before + QLatin1Char('x') + parts.after);
    const qsizetype at = shown.text.indexOf(QLatin1Char('x'));
    return at >= 0 && shown.champion.value(at);
}

}

// --- the index ---------------------------------------------------------------

NameIndex::NameIndex(const Library::Snapshot &snapshot)
{
    // One entry per distinct name, counted by the most files naming a dog of
    // it; that dog's sex is the name's.
    const QList<LibraryNames::DogSex> sexes = LibraryNames::sexes(snapshot);
    const QList<FamilyTree::Dog> &dogs = snapshot.tree.dogs();
    // For each name, this keeps the position of the dog with the most files. Only a strictly
    // larger count replaces the stored dog, so on a tie the earlier dog stays.
    QHash<QString, int> mostNamed;  // name -> dog
    for (int d = 0; d < int(dogs.size()); ++d) {
        const auto it = mostNamed.constFind(dogs.at(d).name);
        if (it == mostNamed.cend() || dogs.at(*it).files < dogs.at(d).files)
            mostNamed.insert(dogs.at(d).name, d);
    }
    QStringList names = mostNamed.keys();
    // Names with more files come first. Equal counts fall back to case-insensitive order, then to
    // exact order, so names that differ only in case still get a fixed order.
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int fa = dogs.at(mostNamed.value(a)).files;
        const int fb = dogs.at(mostNamed.value(b)).files;
        if (fa != fb)
            return fa > fb;
        const int byLetters = a.compare(b, Qt::CaseInsensitive);
        return byLetters != 0 ? byLetters < 0 : a < b;
    });
    for (const QString &name : names) {
        const int dog = mostNamed.value(name);
        // sexes is read by dog position. value() gives a default-constructed entry where that list
        // is shorter than the dog list.
        m_names.append({name, sexes.value(dog).sex, dogs.at(dog).champion});
    }
    // Each word start in a folded name adds one entry holding the rest of the name from that
    // point, with the name's rank. For folded text "red rover" the entries are "red rover" and
    // "rover", so typing can match the start of any word.
    for (int rank = 0; rank < int(m_names.size()); ++rank) {
        const QString folded = searchForm(m_names.at(rank).name, true);
        for (int i = 0; i < int(folded.size()); ++i)
            if (folded.at(i).isLetterOrNumber() && (i == 0 || !folded.at(i - 1).isLetterOrNumber()))
                m_words.append({folded.mid(i), rank});
    }
    // Once the (suffix, rank) pairs are sorted, matches can find every entry beginning with the
    // typed letters with one binary search.
    std::sort(m_words.begin(), m_words.end());
}

QList<NameIndex::Name> NameIndex::matches(const QString &typed, DogDetails::Sex wanted, int most) const
{
    const QString letters = searchForm(typed, false);
    if (letters.isEmpty())
        return {};
    QList<int> ranks;
    // Ranks are never negative, so pairing the letters with -1 lands before every entry with
    // exactly those letters. All entries that share the prefix then follow in one run.
    auto it = std::lower_bound(m_words.cbegin(), m_words.cend(), qMakePair(letters, -1));
    for (; it != m_words.cend() && it->first.startsWith(letters); ++it)
        ranks.append(it->second);
    // One name can match through several of its words. Sorting and unique leave each rank once, in
    // rank order, which is most files first.
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    // The stable sort groups names by how their sex ranks against the wanted one, while keeping
    // the files order within each group.
    std::stable_sort(ranks.begin(), ranks.end(), [&](int a, int b) {
        return LibraryNames::sexOrder(m_names.at(a).sex, wanted) < LibraryNames::sexOrder(m_names.at(b).sex, wanted);
    });
    QList<Name> names;
    // most caps the list; a value of zero or less gives an empty list.
    for (int i = 0; i < int(ranks.size()) && i < most; ++i)
        names << m_names.at(ranks.at(i));
    return names;
}

// --- the boxes -----------------------------------------------------------------

NameCompletion::NameCompletion(const QList<QLineEdit *> &boxes, Library &library, QObject *parent)
    : QObject(parent), m_library(library)
{
    // The index is built at once from the current snapshot, and again each time the library
    // reports ready.
    addBoxes(boxes);
    connect(&m_library, &Library::ready, this, &NameCompletion::rebuild);
    rebuild();
}

void NameCompletion::addBoxes(const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *box : boxes) {
        // Only textEdited opens the list. m_taking stops the text written by take from opening it
        // again.
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (!m_taking)
                offer(box);
        });
        // Through this filter, the box's keys can steer the list while it is open.
        box->installEventFilter(this);
    }
}

void NameCompletion::rebuild()
{
    // The names of a tree that was replaced are not offered meanwhile.
    m_index = NameIndex();
    hidePopup();
    const std::shared_ptr<const Library::Snapshot> snapshot = m_library.snapshot();
    // An empty tree cancels any build still running and leaves the index empty, so nothing is
    // offered.
    if (snapshot->tree.dogs().isEmpty()) {
        m_building.cancel();
        return;
    }
    // The task captures the shared snapshot and builds the index from it. indexBuilt receives the
    // result.
    m_building = Background::run(
        this, [snapshot](const Background::StopCheck &) { return NameIndex(*snapshot); },
        [this](NameIndex index) { indexBuilt(std::move(index)); });
}

void NameCompletion::indexBuilt(NameIndex index)
{
    m_index = std::move(index);
    // Typing that came before the names gets them now.
    if (m_waiting && m_waiting->hasFocus())
        offer(m_waiting);
}

void NameCompletion::offer(QLineEdit *box)
{
    // With no index yet, the box is remembered for indexBuilt. An offer made once an index exists
    // clears it.
    m_waiting = m_index.isEmpty() ? box : nullptr;
    const std::optional<SlotId> slot = SlotId::parse(box->objectName());
    // A box whose objectName does not parse as a slot asks for Unknown as the wanted sex.
    const DogDetails::Sex wanted = slot ? LibraryNames::sexOfBox(*slot) : DogDetails::Sex::Unknown;
    // Only the typed part is searched, without the markup around it.
    m_offered = m_index.matches(partsOf(box->text()).typed, wanted, kMostNames);
    if (m_offered.isEmpty()) {
        hidePopup();
        return;
    }
    // The completer and its model are made on the first offer and reused afterwards. The completer
    // is moved to whichever box is typed in.
    if (!m_completer) {
        m_model = new QStringListModel(this);
        m_completer = new QCompleter(m_model, this);
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        m_completer->setMaxVisibleItems(kMostNames);
        // The popup takes the keyboard while it is shown, so its key presses also pass through
        // eventFilter.
        m_completer->popup()->installEventFilter(this);
        connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
                [this](const QModelIndex &chosen) {
                    if (auto *shown = qobject_cast<QLineEdit *>(m_completer->widget()))
                        take(shown, chosen.row());
                });
    }
    if (m_completer->widget() != box)
        m_completer->setWidget(box);
    QStringList shown;
    for (const NameIndex::Name &name : std::as_const(m_offered))
        shown << name.name + LibraryNames::otherSexMark(name.sex, wanted);
    m_model->setStringList(shown);
    QAbstractItemView *list = m_completer->popup();
    // As wide as the longest name, however narrow the box.
    const int width =
        list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    m_completer->complete(QRect(0, 0, std::max(box->width(), width), box->height()));
    // The first name is made current, so Return or Tab takes it without any arrowing.
    list->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void NameCompletion::take(QLineEdit *box, int row)
{
    // An out-of-range row, for example from a list shown before m_offered changed, is ignored.
    if (row < 0 || row >= int(m_offered.size()))
        return;
    const Parts parts = partsOf(box->text());
    // Title words typed before the name stay, in place of the library's own.
    const QString titles = NameTitles::leadingTitlesText(parts.typed);
    const NameIndex::Name &offered = m_offered.at(row);
    QString name = offered.name;
    // The library name loses as many leading characters as its own leading titles take up, and the
    // typed titles go in front.
    if (!titles.isEmpty()) {
        const QString libraryTitles = NameTitles::leadingTitlesText(name);
        name = titles + name.mid(libraryTitles.size());
    }
    // Champion markup is added only where the markup already around the typed text does not make
    // it champion, so the mark is never doubled.
    if (offered.champion && !markedAsChampion(parts))
        name = Markup::champion(name);
    // The flag is set around the insert, so that any textEdited it raises does not open the list
    // again.
    m_taking = true;
    // As an edit of the whole text, so that the box's undo brings the typing back.
    box->selectAll();
    box->insert(parts.before + name + parts.after);
    m_taking = false;
    // The cursor lands right after the name, ahead of any trailing markup.
    box->setCursorPosition(int(parts.before.size() + name.size()));
}

bool NameCompletion::popupShown() const
{
    return m_completer && m_completer->popup()->isVisible();
}

void NameCompletion::hidePopup()
{
    if (popupShown())
        m_completer->popup()->hide();
}

bool NameCompletion::popupKey(QLineEdit *box, QKeyEvent *key)
{
    QAbstractItemView *list = m_completer->popup();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Return, Enter, Tab and Backtab take the current name if there is one, and are always
        // consumed.
        const QModelIndex chosen = list->currentIndex();
        hidePopup();
        if (chosen.isValid())
            take(box, chosen.row());
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Then on to the next box, as Tab goes.
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            // The copy is sent to the box. The list is already hidden, so the filter lets it
            // through and Tab moves focus as usual.
            QCoreApplication::sendEvent(box, &again);
        }
        return true;
    }
    // Escape only closes the list; the box keeps the text as typed.
    case Qt::Key_Escape:
        hidePopup();
        return true;
    default:
        return menuKey(box, key);
    }
}

// The open list would swallow the menu's keys (Ctrl+S, F1, Alt+F): the list
// closes and the window's item with that key runs, as it would without it.
bool NameCompletion::menuKey(QLineEdit *box, QKeyEvent *key)
{
    const bool function = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
    // Plain keys and Shift combinations stay with the list. Only function keys and Ctrl, Alt or
    // Meta combinations are looked up as shortcuts.
    if (!function && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    hidePopup();
    const QKeySequence pressed(key->keyCombination());
    // The first enabled action in the window with exactly that key runs. If none is found, the
    // list stays closed and false lets the key go on.
    for (QAction *action : box->window()->findChildren<QAction *>())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) {
            action->trigger();
            return true;
        }
    return false;
}

bool NameCompletion::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses while the list is shown are handled here; all other events pass through.
    if (event->type() != QEvent::KeyPress || !popupShown())
        return QObject::eventFilter(watched, event);
    auto *box = qobject_cast<QLineEdit *>(m_completer->widget());
    auto *key = static_cast<QKeyEvent *>(event);
    QAbstractItemView *list = m_completer->popup();
    // Keys sent to the list are handled for the box the completer is set on.
    if (watched == list && box)
        return popupKey(box, key) || QObject::eventFilter(watched, event);
    // Key presses for any other watched box pass through untouched.
    if (watched != box)
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Keys that reach the box itself move through the names as the list's own.
        QCoreApplication::sendEvent(list, key);
        return true;
    default:
        return popupKey(box, key) || QObject::eventFilter(watched, event);
    }
}
