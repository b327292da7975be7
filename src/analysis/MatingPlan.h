#pragma once
#include "core/Preferences.h"
#include "core/PedigreeRecord.h"
#include "core/DogDetails.h"
#include "library/DeepAncestry.h"
#include "library/Library.h"
#include "platform/Background.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The mating planner's figures: every chosen sire of the library with every
// chosen dam, at a chosen depth. Window-free; a plan runs on worker threads.
namespace MatingPlan {

// A library dog as the planner lists it. `unsure`: its sex is not known
// (neither Dog.Sex nor one parent position tells it, or they contradict
// each other), so it is listed as a sire and as a dam.
struct Candidate {
    int dog = -1;
    QString name;
    bool unsure = false;
    QString plain;  // the name without title words, as the lists sort and filter it

    // The list's text: the name, with " ?" for an unsure dog.
    QString text() const;
};
struct Candidates {
    QList<Candidate> sires;  // by name without title words ("Ch. Foxhollow Brigadier" under F)
    QList<Candidate> dams;
};
// The order the library's dogs are listed in: by name as a reader sorts
// (letter case aside, numbers by value), dogs of one name by their place in
// the tree.
class NameOrder
{
public:
    NameOrder();
    bool operator()(const QString &nameA, int dogA, const QString &nameB, int dogB) const;

private:
    QCollator m_collator;
};

// The library's dogs split by sex: Dog.Sex of the dog's own file decides,
// else whether it stands as a sire or as a dam in the files.
Candidates candidates(const Library::Snapshot &snapshot);

// One side of a mating: the dog's five-generation pedigree from the library.
struct Parent {
    int dog = -1;
    QString name;
    MemoryPedigree record;
    PedigreeDetails details;
};
Parent parentOf(const Library::Snapshot &snapshot, int dog);

// One sire × dam.
struct Mating {
    int sire = -1;
    int dam = -1;
    QString sireName;
    QString damName;
    double coi = 0;           // the litter's over the depth's generations, paths within them only (0..1)
    double relationship = 0;  // Wright's R of the two, over the same generations
    int different = 0;        // different dogs in the litter's five generations
    QString verdict;          // the breeding rules, in short
    QStringList rules;        // the rules' lines in full
};

// The verdict of the rules' lines (BreedingRules::check): "OK" when every
// rule in force is kept, the broken rules' lines when any breaks, else the
// lines as they are ("No breeding rules chosen", "Not judged: ...").
QString verdict(const QStringList &ruleLines);

// The figures of one mating, given the litter's COI and the parents'
// inbreeding over the depth (PairKinship). The different ancestors and the
// verdict come from the litter's five-generation pedigree as Trial Mating
// builds it, checked as the analysis window checks it.
Mating rateMating(const Parent &sire, const Parent &dam, const DeepAncestry::LitterKinship &kin,
                  const BreedingRuleChoice &rules);

// Every sire with every dam (library dogs), sire by sire; a dog of unknown
// sex chosen on both sides is not mated with itself.
QList<QPair<int, int>> allPairs(const QList<int> &sires, const QList<int> &dams);

// A plan being worked out: the matings in chunks on the background pool,
// handed over as each chunk ends. A new start, cancel or the Run's end stops
// the run before it.
class Run : public QObject
{
    Q_OBJECT
public:
    explicit Run(QObject *parent = nullptr);
    ~Run() override;

    // pairs: (sire, dam) library dogs.
    void start(std::shared_ptr<const Library::Snapshot> snapshot, const QList<QPair<int, int>> &pairs, int depth,
               const BreedingRuleChoice &rules);
    void cancel();
    bool isRunning() const;

signals:
    void matings(const QList<MatingPlan::Mating> &found);
    void progress(int done, int total);
    void finished();

private:
    void chunkReady(const QList<Mating> &found);

    std::vector<Background::Run> m_chunks;  // the run's, each until it is handed over
    int m_done = 0;
    int m_total = 0;
};

// The planner's table: Sire, Dam, COI, R, different ancestors (5 gen.),
// verdict. The display role shows the figures; the sort role (Qt::UserRole)
// gives numbers for the number columns.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { SireColumn, DamColumn, CoiColumn, RelationshipColumn, DifferentColumn, VerdictColumn, kColumns };
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void clear();
    void append(const QList<Mating> &found);
    const Mating &mating(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Mating> m_rows;
};

}

Q_DECLARE_METATYPE(MatingPlan::Mating)
