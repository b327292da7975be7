/*
 * Two small dialogs for picking a trial mating's parent, plus the list filter the picker uses.
 * ParentSourceDialog asks whether a parent's pedigree comes from a file or from the library and
 * stores the answer before accepting. LibraryDogDialog lists the library's dogs sorted with the
 * wanted sex first and a disabled separator before the rest, each item holding its library index
 * under Qt::UserRole. filterDogs hides the names that do not match, and applyFilter keeps the
 * current item on a shown dog, so OK and Enter take a real dog.
 */
#include "analysis/LibraryDogDialogs.h"

#include "analysis/MatingPlan.h"
#include "library/LibraryNames.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

ParentSourceDialog::ParentSourceDialog(const QString &parentRole, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmParentSource"));
    setWindowTitle(QStringLiteral("Trial Mating - Brindlewick"));
    auto *question = new QLabel(QStringLiteral("Where does the %1's pedigree come from?").arg(parentRole));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // Both buttons take AcceptRole, and each sets m_source in its own clicked slot before accept,
    // so the caller can tell them apart; Cancel or closing leaves m_source at Cancelled.
    QPushButton *fromFile = buttons->addButton(QStringLiteral("From a &file..."), QDialogButtonBox::AcceptRole);
    fromFile->setObjectName(QStringLiteral("cmdFromFile"));
    QPushButton *fromLibrary = buttons->addButton(QStringLiteral("From the &library..."), QDialogButtonBox::AcceptRole);
    fromLibrary->setObjectName(QStringLiteral("cmdFromLibrary"));
    // Enter takes the file source.
    fromFile->setDefault(true);
    connect(fromFile, &QPushButton::clicked, this, [this] {
        m_source = FromFile;
        accept();
    });
    connect(fromLibrary, &QPushButton::clicked, this, [this] {
        m_source = FromLibrary;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(buttons);
}

LibraryDogDialog::LibraryDogDialog(const Library::Snapshot &snapshot, DogDetails::Sex wanted, const QString &title,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLibraryDog"));
    setWindowTitle(title);
    resize(420, 480);
    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("txtDogFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Type part of a name"));
    m_filter->setClearButtonEnabled(true);
    auto *filterLabel = new QLabel(QStringLiteral("&Filter:"));
    filterLabel->setBuddy(m_filter);
    m_dogs = new QListWidget;
    m_dogs->setObjectName(QStringLiteral("lstLibraryDogs"));
    m_dogs->setAccessibleName(QStringLiteral("The library's dogs"));
    m_dogs->setUniformItemSizes(true);
    const FamilyTree &tree = snapshot.tree;
    const QList<LibraryNames::DogSex> sexes = LibraryNames::sexes(snapshot);
    QList<int> order(tree.dogs().size());
    // Indexes 0..n-1 into the tree's dogs, sorted below and then turned into items.
    std::iota(order.begin(), order.end(), 0);
    const MatingPlan::NameOrder byName;
    // Sorted first by how the dog's sex ranks against the wanted sex, then by NameOrder, which
    // breaks equal names by index so the order is strict.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int sexA = LibraryNames::sexOrder(sexes.at(a).sex, wanted);
        const int sexB = LibraryNames::sexOrder(sexes.at(b).sex, wanted);
        if (sexA != sexB)
            return sexA < sexB;
        return byName(tree.dogs().at(a).name, a, tree.dogs().at(b).name, b);
    });
    bool wantedSex = false;  // the list holds dogs of the wanted sex
    bool separated = false;
    for (int dog : order) {
        // The separator goes in once, and only after at least one dog of the wanted sex; a list
        // holding only one group has none.
        const bool others = LibraryNames::sexOrder(sexes.at(dog).sex, wanted) > 0;
        if (others && wantedSex && !separated) {
            // Between the wanted sex and the others: shown, never chosen.
            auto *separator = new QListWidgetItem(m_dogs);
            separator->setFlags(Qt::NoItemFlags);
            // No flags and a data of -1, so dog() reports -1 for it and it can be neither selected
            // nor activated.
            separator->setData(Qt::UserRole, -1);
            separator->setData(Qt::AccessibleTextRole, QStringLiteral("Dogs of unknown or the other sex"));
            auto *line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            // The item has no text; the sunken line widget drawn in its row is what shows.
            m_dogs->setItemWidget(separator, line);
            separated = true;
        }
        wantedSex = wantedSex || !others;
        auto *item = new QListWidgetItem(tree.dogs().at(dog).name, m_dogs);
        item->setData(Qt::UserRole, dog);
        if (!tree.dogs().at(dog).registration.isEmpty())
            item->setToolTip(QStringLiteral("Reg. ") + tree.dogs().at(dog).registration);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // OK stays off until the current item is a dog; each change of current item re-checks it
    // through dog().
    ok->setEnabled(false);
    connect(m_dogs, &QListWidget::currentItemChanged, this,
            [this, ok] { ok->setEnabled(dog() >= 0); });
    // Double-click or Enter on a dog accepts; the separator cannot be activated because it has no
    // flags.
    connect(m_dogs, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_filter, &QLineEdit::textChanged, this, &LibraryDogDialog::applyFilter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filterLabel);
    layout->addWidget(m_filter);
    layout->addWidget(m_dogs, 1);
    layout->addWidget(buttons);
    m_filter->setFocus();
    // The first call shows all dogs and makes the first one current, which enables OK through
    // currentItemChanged.
    applyFilter();
}

int LibraryDogDialog::dog() const
{
    const QListWidgetItem *item = m_dogs->currentItem();
    // A hidden item or the disabled separator counts as no choice, as does having no current item.
    return item && !item->isHidden() && (item->flags() & Qt::ItemIsEnabled) ? item->data(Qt::UserRole).toInt() : -1;
}

QListWidgetItem *filterDogs(QListWidget *list, const QString &filter)
{
    // simplified trims and collapses spaces, so "  Fen  ella" searches for "Fen ella".
    const QString typed = filter.simplified();
    QListWidgetItem *first = nullptr;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        // The separator has no text, so any non-empty filter hides it along with the names that do
        // not hold the text.
        const bool hidden = !typed.isEmpty() && !item->text().contains(typed, Qt::CaseInsensitive);
        item->setHidden(hidden);
        if (!hidden && !first)
            first = item;
    }
    return first;
}

void LibraryDogDialog::applyFilter()
{
    QListWidgetItem *first = filterDogs(m_dogs, m_filter->text());
    // The first dog that matches is the one Enter takes.
    if (!m_dogs->currentItem() || m_dogs->currentItem()->isHidden())
        m_dogs->setCurrentItem(first);
}
