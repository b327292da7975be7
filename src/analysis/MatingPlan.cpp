/*
 * Rates many sire-dam pairs from the library in the background and keeps the results in a sortable
 * table. candidates splits the library's dogs into possible sires and dams; Run::start builds each
 * distinct parent's pedigree once, cuts the pairs into chunks of kChunk and hands each chunk to
 * Background::run, where work computes the litter's kinship and rateMating per pair. chunkReady
 * emits each chunk's matings and the progress, and emits finished once no chunk is left running; a
 * new start or cancel drops the previous chunks first. TableModel holds the rows, giving text for
 * display and raw numbers under SortRole.
 */
#include "analysis/MatingPlan.h"

#include "analysis/BreedingRules.h"
#include "analysis/PedigreeAnalysis.h"
#include "analysis/TrialMating.h"
#include "core/NameTitles.h"
#include "library/DeepAncestry.h"
#include "library/LibraryNames.h"
#include "library/LibraryPedigree.h"
#include "library/PairKinship.h"

#include <algorithm>

namespace MatingPlan {

namespace {

// Matings worked out in one task of a run: few enough that the table fills
// steadily; a cancelled run stops between two matings.
constexpr int kChunk = 25;

// Shared by every chunk of one run, so it lives as long as any chunk does. snapshot is declared
// before kinship, so it is destroyed after it and the tree kinship was built on outlives it.
struct Job {
    std::shared_ptr<const Library::Snapshot> snapshot;
    QList<Parent> parents;  // each dog of the pairs once
    std::unique_ptr<PairKinship> kinship;  // shares each dog's ancestry between its matings
    BreedingRuleChoice rules;
};

struct Chunk {
    std::shared_ptr<const Job> job;
    QList<QPair<int, int>> pairs;  // indexes into the job's parents
};

// One workspace serves all pairs of the chunk. A stop, before a pair or inside the kinship walk,
// returns an empty list, so a cancelled chunk reports none of the matings it had already rated.
QList<Mating> work(const Chunk &chunk, const Background::StopCheck &stop)
{
    const Job &job = *chunk.job;
    PairKinship::Workspace space;
    QList<Mating> found;
    found.reserve(chunk.pairs.size());
    for (const auto &pair : chunk.pairs) {
        if (stop())
            return {};
        const Parent &sire = job.parents.at(pair.first);
        const Parent &dam = job.parents.at(pair.second);
        const DeepAncestry::LitterKinship kin = job.kinship->kin(sire.dog, dam.dog, space, stop);
        if (kin.stopped)
            return {};
        found << rateMating(sire, dam, kin, job.rules);
    }
    return found;
}

}

QString Candidate::text() const
{
    // unsure marks a dog whose sex is unknown.
    return unsure ? name + QStringLiteral(" ?") : name;
}

Candidates candidates(const Library::Snapshot &snapshot)
{
    const QList<FamilyTree::Dog> &dogs = snapshot.tree.dogs();
    const QList<LibraryNames::DogSex> sexes = LibraryNames::sexes(snapshot);
    Candidates result;
    // A dog of unknown sex goes into both lists; a bitch only into dams, a dog only into sires.
    for (int d = 0; d < int(dogs.size()); ++d) {
        const DogDetails::Sex sex = sexes.at(d).sex;
        const Candidate candidate{d, dogs.at(d).name, sex == DogDetails::Sex::Unknown,
                                  NameTitles::withoutTitles(dogs.at(d).name)};
        if (sex != DogDetails::Sex::Bitch)
            result.sires << candidate;
        if (sex != DogDetails::Sex::Dog)
            result.dams << candidate;
    }
    const NameOrder order;
    // Sorted by the names without titles, so titles do not decide the order.
    const auto byName = [&order](const Candidate &a, const Candidate &b) {
        return order(a.plain, a.dog, b.plain, b.dog);
    };
    std::sort(result.sires.begin(), result.sires.end(), byName);
    std::sort(result.dams.begin(), result.dams.end(), byName);
    return result;
}

NameOrder::NameOrder()
{
    // Numeric mode puts "Kennel 2" before "Kennel 10"; letter case is ignored.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

bool NameOrder::operator()(const QString &nameA, int dogA, const QString &nameB, int dogB) const
{
    const int order = m_collator.compare(nameA, nameB);
    // Equal names fall back to the dog index, so no two dogs compare equal and the order is the
    // same on every run.
    return order != 0 ? order < 0 : dogA < dogB;
}

Parent parentOf(const Library::Snapshot &snapshot, int dog)
{
    Parent result;
    result.dog = dog;
    // The pedigree is built from the library's tree, and the dog's name is taken from the record's
    // own box, the default SlotId.
    LibraryPedigree::build(snapshot.tree, dog, result.record, result.details);
    result.name = result.record.text(SlotId());
    return result;
}

// Any "Breaks:" lines are joined with "; "; when every line starts "OK: " the verdict is "OK";
// otherwise all lines are joined. So ["OK: a", "Not judged: b"] gives "OK: a; Not judged: b", and
// an empty list gives an empty verdict.
QString verdict(const QStringList &ruleLines)
{
    const QString breaks = QStringLiteral("Breaks: ");
    const QString ok = QStringLiteral("OK: ");
    QStringList broken;
    bool allKept = !ruleLines.isEmpty();
    for (const QString &line : ruleLines) {
        if (line.startsWith(breaks))
            broken << line;
        allKept = allKept && line.startsWith(ok);
    }
    if (!broken.isEmpty())
        return broken.join(QStringLiteral("; "));
    return allKept ? QStringLiteral("OK") : ruleLines.join(QStringLiteral("; "));
}

Mating rateMating(const Parent &sire, const Parent &dam, const DeepAncestry::LitterKinship &kin,
                  const BreedingRuleChoice &rules)
{
    Mating mating;
    mating.sire = sire.dog;
    mating.dam = dam.dog;
    mating.sireName = sire.name;
    mating.damName = dam.name;
    // COI and relationship come from the library's kinship to the run's depth.
    mating.coi = kin.coi;
    mating.relationship = kin.relationship();

    // The rules and the count of different ancestors are judged on the litter's own pedigree
    // boxes, filled from both parents' records, not on the deeper kinship above.
    MemoryPedigree litter;
    TrialMating::fill(sire.record, dam.record, sire.name, dam.name, litter);
    const PedigreeDetails details = TrialMating::details({sire.record, sire.details}, {dam.record, dam.details},
                                                         sire.name, dam.name);
    const PedigreeAnalysis::Result analysed = PedigreeAnalysis::figures(litter, details.bySlot);
    mating.different = analysed.different;
    mating.rules = BreedingRules::check(rules, litter, analysed);
    mating.verdict = verdict(mating.rules);
    return mating;
}

Run::Run(QObject *parent) : QObject(parent) {}

Run::~Run()
{
    // The chunk handles are cleared while the Run is still whole.
    cancel();
}

QList<QPair<int, int>> allPairs(const QList<int> &sires, const QList<int> &dams)
{
    // A dog of unknown sex can be in both lists, so pairing it with itself is skipped: 3 sires and
    // 2 dams sharing one dog give 6 - 1 = 5 pairs.
    QList<QPair<int, int>> pairs;
    pairs.reserve(sires.size() * dams.size());
    for (int sire : sires)
        for (int dam : dams)
            if (sire != dam)
                pairs.append({sire, dam});
    return pairs;
}

void Run::start(std::shared_ptr<const Library::Snapshot> snapshot, const QList<QPair<int, int>> &pairs, int depth,
                const BreedingRuleChoice &rules)
{
    // A run already going is dropped before the new one is set up.
    cancel();
    auto job = std::make_shared<Job>();
    job->snapshot = std::move(snapshot);
    job->kinship = std::make_unique<PairKinship>(job->snapshot->tree, depth);
    job->rules = rules;
    QHash<int, int> parentOfDog;  // library dog -> index into the job's parents
    // Each library dog gets one Parent, with its pedigree built on first use; pairs (A, X) and (B,
    // X) build X once and share its index.
    const auto parentIndex = [&](int dog) {
        const auto known = parentOfDog.constFind(dog);
        if (known != parentOfDog.constEnd())
            return *known;
        job->parents << parentOf(*job->snapshot, dog);
        return *parentOfDog.insert(dog, int(job->parents.size()) - 1);
    };
    QList<Chunk> chunks;
    for (const auto &pair : pairs) {
        // A new chunk every kChunk pairs: 60 pairs make chunks of 25, 25 and 10.
        if (chunks.isEmpty() || chunks.last().pairs.size() == kChunk)
            chunks.append({job, {}});
        chunks.last().pairs.append({parentIndex(pair.first), parentIndex(pair.second)});
    }
    m_done = 0;
    m_total = int(pairs.size());
    m_chunks.reserve(size_t(chunks.size()));
    for (const Chunk &chunk : chunks)
        m_chunks.push_back(Background::run(
            this, [chunk](const Background::StopCheck &stop) { return work(chunk, stop); },
            [this](const QList<Mating> &found) { chunkReady(found); }));
    // Progress starts at 0; with no pairs there is no chunk to report, so finished is emitted at
    // once.
    emit progress(0, m_total);
    if (m_chunks.empty())
        emit finished();
}

void Run::cancel()
{
    m_chunks.clear();  // each handle cancels its chunk
}

bool Run::isRunning() const
{
    return std::any_of(m_chunks.cbegin(), m_chunks.cend(),
                       [](const Background::Run &chunk) { return chunk.isRunning(); });
}

void Run::chunkReady(const QList<Mating> &found)
{
    // Counts matings received; a stopped chunk returns none and adds nothing.
    m_done += int(found.size());
    emit matings(found);
    emit progress(m_done, m_total);
    // (A slot of matings may have cancelled the run or started another.)
    if (!m_chunks.empty() && !isRunning()) {
        // Clearing before finished means a later call finds no chunks, so finished comes once per
        // run.
        m_chunks.clear();
        emit finished();
    }
}

void TableModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void TableModel::append(const QList<Mating> &found)
{
    // An empty list adds no rows; beginInsertRows with last below first is not allowed.
    if (found.isEmpty())
        return;
    // New rows go at the end: with 50 rows and 25 found, rows 50 to 74.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + found.size()) - 1);
    m_rows.append(found);
    endInsertRows();
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no item has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Mating &mating = m_rows.at(index.row());
    // The verdict's tooltip shows every rule line, one per line.
    if (role == Qt::ToolTipRole && index.column() == VerdictColumn)
        return mating.rules.join(QLatin1Char('\n'));
    if (role == Qt::TextAlignmentRole)
        return index.column() >= CoiColumn && index.column() <= DifferentColumn
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    if (role != Qt::DisplayRole && role != SortRole)
        return {};
    // SortRole gives the raw numbers, so sorting compares values rather than formatted texts such
    // as "9%" and "10%".
    const bool sorting = role == SortRole;
    switch (index.column()) {
    case SireColumn:
        return mating.sireName;
    case DamColumn:
        return mating.damName;
    case CoiColumn:
        // A COI of 0.0625 shows as percent(6.25).
        return sorting ? QVariant(mating.coi) : QVariant(PedigreeAnalysis::percent(100 * mating.coi));
    case RelationshipColumn:
        return sorting ? QVariant(mating.relationship) : QVariant(PedigreeAnalysis::percent(100 * mating.relationship));
    case DifferentColumn:
        return mating.different;
    case VerdictColumn:
        return mating.verdict;
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole)
        return Qt::AscendingOrder;  // a click on a new heading: lowest first, whatever the style
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case SireColumn:
        return QStringLiteral("Sire");
    case DamColumn:
        return QStringLiteral("Dam");
    case CoiColumn:
        return QStringLiteral("COI");
    case RelationshipColumn:
        return QStringLiteral("R");
    case DifferentColumn:
        return QStringLiteral("Different ancestors (5 gen.)");
    case VerdictColumn:
        return QStringLiteral("Verdict");
    default:
        return {};
    }
}

}
