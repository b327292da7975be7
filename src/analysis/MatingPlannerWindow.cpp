/*
 * Runs the mating planner dialog: it fills the sire and dam check lists from a library snapshot,
 * filters them by typed name, and turns every change of checks, depth, rules or snapshot into one
 * new plan. Changes pass through choiceChanged, which cancels the Run, empties the table and
 * restarts a zero-interval single-shot timer, so plan() runs once per burst of changes. plan()
 * takes the matings already cached in m_known for the current snapshot, depth and rules, and hands
 * only the missing pairs to the Run, whose chunks come back through arrived() to be cached and
 * shown. figuresChanged empties that cache; hiding the window stops the work, and showing it plans
 * again.
 */
#include "analysis/MatingPlannerWindow.h"

#include "analysis/DeepFigures.h"
#include "core/DogDetails.h"
#include "core/NameTitles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Item data: the dog's index into the snapshot's tree, used to build pairs, and a key of name and
// registration that outlives the snapshot, so checks can be restored when the lists are rebuilt
// from a new one.
constexpr int DogRole = Qt::UserRole;
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int PlainRole = Qt::UserRole + 2;  // the name without title words

QListWidget *dogList(const QString &objectName, const QString &accessibleName)
{
    auto *list = new QListWidget;
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    // Every row is one line of text, so the list may take one item's size for all of them, which
    // keeps a large library quick to show.
    list->setUniformItemSizes(true);
    return list;
}

QWidget *labelled(const QString &text, QWidget *widget, QPushButton *all, QPushButton *none)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text);
    // The buddy hands the label's mnemonic, such as Alt+S for "&Sires:", to the list.
    label->setBuddy(widget);
    layout->addWidget(label);
    layout->addWidget(widget);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return box;
}

QPushButton *checkButton(const QString &objectName, const QString &text, const QString &accessibleName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    // Not auto-default, so Enter in the dialog does not press a check button that happens to have
    // focus.
    button->setAutoDefault(false);
    return button;
}

// The first or last row the filter shows; -1 for none.
int shownRow(const QListWidget *list, bool first)
{
    for (int n = 0; n < list->count(); ++n) {
        // Counts from the front for the first shown row and from the back for the last; the loop
        // returns at the first unhidden row it meets.
        const int row = first ? n : list->count() - 1 - n;
        if (!list->item(row)->isHidden())
            return row;
    }
    return -1;
}

}

MatingPlannerWindow::MatingPlannerWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMatingPlanner"));
    setWindowTitle(QStringLiteral("Mating Planner"));
    setModal(false);
    resize(900, 620);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblPlannerLibrary"));
    m_status->setWordWrap(true);
    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("txtFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Type part of a name"));
    m_filter->setClearButtonEnabled(true);
    m_sires = dogList(QStringLiteral("lstSires"), QStringLiteral("Sires"));
    m_dams = dogList(QStringLiteral("lstDams"), QStringLiteral("Dams"));
    m_depth = new QComboBox;
    m_depth->setObjectName(QStringLiteral("cboPlannerDepth"));
    // Five generations first, then the analysis window's deeper depths.
    m_depth->addItem(DeepFigures::depthCaption(Slots::kGenerations, Slots::kGenerations), Slots::kGenerations);
    for (int depth : DeepFigures::deeperDepths())
        m_depth->addItem(DeepFigures::depthCaption(depth, Slots::kGenerations), depth);
    m_model = new MatingPlan::TableModel(this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    // The proxy sorts by the model's SortRole, so the number columns sort by value rather than by
    // their display text.
    m_sorted->setSortRole(MatingPlan::TableModel::SortRole);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_sorted->setSortLocaleAware(true);
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tblMatings"));
    m_table->setAccessibleName(QStringLiteral("Matings"));
    m_table->setModel(m_sorted);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    // Opening order: lowest litter COI first.
    m_table->sortByColumn(MatingPlan::TableModel::CoiColumn, Qt::AscendingOrder);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("barPlanner"));
    m_progress->setTextVisible(true);
    m_trialMating = new QPushButton(QStringLiteral("&Trial Mating..."));
    m_trialMating->setObjectName(QStringLiteral("cmdTrialMating"));
    m_trialMating->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));

    auto *allSires = checkButton(QStringLiteral("cmdCheckAllSires"), QStringLiteral("Check All"),
                                 QStringLiteral("Check all sires listed"));
    auto *noSires = checkButton(QStringLiteral("cmdCheckNoSires"), QStringLiteral("Check None"),
                                QStringLiteral("Clear all sires listed"));
    auto *allDams = checkButton(QStringLiteral("cmdCheckAllDams"), QStringLiteral("Check All"),
                                QStringLiteral("Check all dams listed"));
    auto *noDams = checkButton(QStringLiteral("cmdCheckNoDams"), QStringLiteral("Check None"),
                               QStringLiteral("Clear all dams listed"));
    auto *choice = new QHBoxLayout;
    choice->addWidget(labelled(QStringLiteral("&Sires:"), m_sires, allSires, noSires));
    choice->addWidget(labelled(QStringLiteral("D&ams:"), m_dams, allDams, noDams));
    auto *filterRow = new QHBoxLayout;
    auto *filterLabel = new QLabel(QStringLiteral("&Filter:"));
    filterLabel->setBuddy(m_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);
    auto *depthLabel = new QLabel(QStringLiteral("&Depth:"));
    depthLabel->setBuddy(m_depth);
    filterRow->addWidget(depthLabel);
    filterRow->addWidget(m_depth);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_trialMating);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addLayout(filterRow);
    layout->addLayout(choice, 2);
    layout->addWidget(m_table, 3);
    layout->addLayout(buttons);

    // Zero interval and single shot: any number of changes within one pass of the event loop start
    // just one plan().
    m_replan.setSingleShot(true);
    m_replan.setInterval(0);
    connect(&m_replan, &QTimer::timeout, this, &MatingPlannerWindow::plan);
    connect(m_filter, &QLineEdit::textChanged, this, &MatingPlannerWindow::applyFilter);
    for (QListWidget *list : {m_sires, m_dams}) {
        connect(list, &QListWidget::itemChanged, this, &MatingPlannerWindow::choiceChanged);
        // Lets eventFilter see the lists' key presses before the lists handle them.
        list->installEventFilter(this);
    }
    connect(allSires, &QPushButton::clicked, this, [this] { checkListed(m_sires, Qt::Checked); });
    connect(noSires, &QPushButton::clicked, this, [this] { checkListed(m_sires, Qt::Unchecked); });
    connect(allDams, &QPushButton::clicked, this, [this] { checkListed(m_dams, Qt::Checked); });
    connect(noDams, &QPushButton::clicked, this, [this] { checkListed(m_dams, Qt::Unchecked); });
    // Another depth makes the cached figures wrong, so the cache is dropped rather than only
    // replanning.
    connect(m_depth, &QComboBox::currentIndexChanged, this, &MatingPlannerWindow::figuresChanged);
    connect(&m_run, &MatingPlan::Run::matings, this, &MatingPlannerWindow::arrived);
    // The Run counts only the pairs it was given, so the cached matings are added to both figures:
    // 6 cached and 2 of 4 worked out show as 8 of 10.
    connect(&m_run, &MatingPlan::Run::progress, this,
            [this](int done, int total) { showProgress(m_knownAtStart + done, m_knownAtStart + total); });
    // The button follows the selection; a model reset clears the selection without
    // selectionChanged, so the reset is followed too.
    const auto followSelection = [this] { m_trialMating->setEnabled(m_table->selectionModel()->hasSelection()); };
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, followSelection);
    connect(m_sorted, &QAbstractItemModel::modelReset, this, followSelection);
    connect(m_table, &QTableView::doubleClicked, this, &MatingPlannerWindow::requestTrialMating);
    connect(m_trialMating, &QPushButton::clicked, this, &MatingPlannerWindow::requestTrialMating);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Starts with no library: the status says so and both lists are empty.
    setSnapshot(nullptr);
}

MatingPlannerWindow::~MatingPlannerWindow() = default;

void MatingPlannerWindow::setSnapshot(std::shared_ptr<const Library::Snapshot> snapshot)
{
    m_snapshot = std::move(snapshot);
    // A snapshot whose tree has no dogs counts as no library.
    const bool library = m_snapshot && !m_snapshot->tree.dogs().isEmpty();
    m_status->setText(library ? QStringLiteral("Check the sires and dams to compare; every checked sire is "
                                               "mated with every checked dam.")
                              : QStringLiteral("There is no library to plan from: choose a folder of pedigrees "
                                               "under Preferences > Library Folder."));
    // The lists are rebuilt with their checks kept by key; the cached matings use the old tree's
    // dog indices, so figuresChanged drops them and plans again.
    buildLists();
    figuresChanged();
}

void MatingPlannerWindow::setRules(const BreedingRuleChoice &rules)
{
    m_rules = rules;
    figuresChanged();
}

void MatingPlannerWindow::figuresChanged()
{
    m_known.clear();
    choiceChanged();
}

void MatingPlannerWindow::arrived(const QList<MatingPlan::Mating> &found)
{
    // Cached by (sire, dam), the pair plan() looks up, so a later plan with these dogs still
    // checked reuses the mating.
    for (const MatingPlan::Mating &mating : found)
        m_known.insert({mating.sire, mating.dam}, mating);
    m_model->append(found);
}

void MatingPlannerWindow::buildLists()
{
    // Read before the lists are cleared, so each dog still in the new snapshot, matched by name
    // key and registration, comes back checked.
    const QSet<QString> sires = checkedKeys(m_sires);
    const QSet<QString> dams = checkedKeys(m_dams);
    // With no snapshot both candidate lists are empty, so the loop below never reads the tree.
    const MatingPlan::Candidates candidates =
        m_snapshot ? MatingPlan::candidates(*m_snapshot) : MatingPlan::Candidates();
    const struct {
        QListWidget *list;
        const QList<MatingPlan::Candidate> &dogs;
        const QSet<QString> &checked;
    } sides[] = {{m_sires, candidates.sires, sires}, {m_dams, candidates.dams, dams}};
    for (const auto &side : sides) {
        // Without the blocker each added and checked item would emit itemChanged and restart the
        // plan.
        QSignalBlocker quiet(side.list);
        side.list->clear();
        for (const MatingPlan::Candidate &dog : side.dogs) {
            const FamilyTree::Dog &known = m_snapshot->tree.dogs().at(dog.dog);
            // Name key and registration key joined by a newline, so two dogs of one name with
            // different registrations keep separate checks.
            const QString key = known.key + QLatin1Char('\n') + DogDetails::registrationKey(known.registration);
            auto *item = new QListWidgetItem(dog.text(), side.list);
            item->setData(DogRole, dog.dog);
            item->setData(KeyRole, key);
            item->setData(PlainRole, dog.plain);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(side.checked.contains(key) ? Qt::Checked : Qt::Unchecked);
            if (dog.unsure)
                item->setToolTip(QStringLiteral("Sex not known: listed as a sire and as a dam"));
        }
    }
    // New items start shown; this re-applies the text still in the filter box.
    applyFilter();
}

// The lists show the dogs whose names, title words aside, hold the typed
// text (its own title words aside too); the current dog is always one shown.
void MatingPlannerWindow::applyFilter()
{
    // Title words are taken from the typed text too, so "Ch. Fox" finds the same dogs as "Fox"; an
    // empty filter shows every dog.
    const QString typed = NameTitles::withoutTitles(m_filter->text().simplified());
    for (QListWidget *list : {m_sires, m_dams}) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            item->setHidden(!typed.isEmpty()
                            && !item->data(PlainRole).toString().contains(typed, Qt::CaseInsensitive));
        }
        // Moves the current item to the first shown dog, so Space and the arrow keys act on what
        // the reader sees; with none shown there is no current item.
        QListWidgetItem *current = list->currentItem();
        if (!current || current->isHidden()) {
            const int first = shownRow(list, true);
            if (first >= 0)
                list->setCurrentRow(first, QItemSelectionModel::ClearAndSelect);
            else
                list->setCurrentItem(nullptr);
        }
    }
}

void MatingPlannerWindow::checkListed(QListWidget *list, Qt::CheckState state)
{
    bool changed = false;
    {
        QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            // Hidden dogs keep their checks; only dogs the filter shows are changed.
            if (!item->isHidden() && item->checkState() != state) {
                item->setCheckState(state);
                changed = true;
            }
        }
    }
    // One new plan for the whole list.
    if (changed)
        choiceChanged();
}

bool MatingPlannerWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QListWidget *>(watched);
    // Only key presses on the two lists are handled here; everything else goes to QDialog.
    if (event->type() != QEvent::KeyPress || !list || (list != m_sires && list != m_dams))
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Any modifier but the keypad one, as in Shift+End, keeps the list's own handling.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int row = shownRow(list, key->key() == Qt::Key_Home);
        if (row >= 0)
            list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        // Consumed even when no dog is shown, so the list cannot move onto a hidden row.
        return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Select: {
        QListWidgetItem *current = list->currentItem();
        // A hidden current item is never toggled; the key is swallowed so the list does not toggle
        // it either.
        if (!current || current->isHidden())
            return true;
        // Signals are not blocked here, so the itemChanged this emits reaches choiceChanged and
        // replans.
        if (current->flags() & Qt::ItemIsUserCheckable)
            current->setCheckState(current->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void MatingPlannerWindow::choiceChanged()
{
    // The run for the old choice is of no more use.
    m_run.cancel();
    m_model->clear();
    // Restarting the timer pushes the plan to the end of this burst of changes.
    m_replan.start();
}

void MatingPlannerWindow::plan()
{
    m_run.cancel();
    m_model->clear();
    m_knownAtStart = 0;
    showProgress(0, 0);
    // Nothing runs while hidden or without a library; showEvent restarts the timer, and plan()
    // then finds the window visible.
    if (!isVisible() || !m_snapshot)
        return;
    QList<MatingPlan::Mating> known;
    QList<QPair<int, int>> missing;
    // Every pair is looked up in the cache; the checked dogs include those the filter hides.
    for (const auto &pair : MatingPlan::allPairs(checkedDogs(m_sires), checkedDogs(m_dams))) {
        const auto found = m_known.constFind(pair);
        if (found != m_known.constEnd())
            known << *found;
        else
            missing << pair;
    }
    // Cached matings show at once and count as done in the progress bar.
    m_model->append(known);
    m_knownAtStart = int(known.size());
    showProgress(m_knownAtStart, m_knownAtStart + int(missing.size()));
    // The Run gets only pairs not yet worked out; when all are cached, no run starts.
    if (!missing.isEmpty())
        m_run.start(m_snapshot, missing, m_depth->currentData().toInt(), m_rules);
}

void MatingPlannerWindow::showProgress(int done, int total)
{
    // No text on the bar while there is nothing to plan.
    m_progress->setFormat(total > 0 ? QStringLiteral("%v of %m matings") : QString());
    // A maximum of 0 would turn the bar into a busy indicator; 1 keeps it empty and still.
    m_progress->setMaximum(std::max(total, 1));
    m_progress->setValue(done);
}

void MatingPlannerWindow::requestTrialMating()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty() || !m_snapshot)
        return;
    // The selected row is a row of the sorted proxy, whose order differs from the model's, so it
    // is mapped back before the mating is read.
    const MatingPlan::Mating &mating = m_model->mating(m_sorted->mapToSource(rows.first()).row());
    emit trialMatingRequested(m_snapshot, mating.sire, mating.dam);
}

QList<int> MatingPlannerWindow::checkedDogs(const QListWidget *list) const
{
    QList<int> dogs;
    // Reads every item, hidden ones too: a checked dog the filter hides still takes part in the
    // plan.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            dogs << list->item(i)->data(DogRole).toInt();
    return dogs;
}

QSet<QString> MatingPlannerWindow::checkedKeys(const QListWidget *list) const
{
    QSet<QString> keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            keys.insert(list->item(i)->data(KeyRole).toString());
    return keys;
}

void MatingPlannerWindow::hideEvent(QHideEvent *event)
{
    // Nothing is worked out for a closed window; showing it again starts anew.
    m_replan.stop();
    m_run.cancel();
    m_model->clear();
    QDialog::hideEvent(event);
}

void MatingPlannerWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_known survives hiding, so the new plan reuses what was worked out before the window
    // closed.
    m_replan.start();
}
