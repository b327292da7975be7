// The kennel library at size: 10,000 five-generation pedigrees from a closed
// population of 3,000 dogs. Prints the first index, a refresh after one file
// changed, the start from a warm cache, the peak memory and a 12-generation
// COI, each against its goal, the mating planner's table of 50 sires x 200
// dams at ten generations, and how soon a cancelled plan lets go of the pool.
// Usage: library_bench [FOLDER] (a fresh temporary folder by default; an
// existing library there is reused).
#include "BenchCommon.h"

#include "analysis/DeepFigures.h"
#include "analysis/MatingPlan.h"
#include "analysis/TrialMating.h"
#include "analysis/PedigreeAnalysis.h"
#include "core/DogDetails.h"
#include "core/Markup.h"
#include "core/PedigreeRecord.h"
#include "files/PedigreeReading.h"
#include "library/DeepAncestry.h"
#include "library/Library.h"
#include "library/LibraryCache.h"
#include "library/PairKinship.h"
#include "platform/Background.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Thirty discrete generations of 100 dogs make the closed population of 3,000. Each file's own dog
// is drawn from generations 5 to 29, so all ancestor boxes of every file are filled.
constexpr int kLayers = 30;
constexpr int kWidth = 100;  // dogs a generation: 3,000 in all
constexpr int kFiles = 10000;

// The sire and dam are indexes into the population list. Both stay -1 in generation 0, which has
// no parents.
struct Dog {
    QString name;
    int sire = -1;
    int dam = -1;
};

// Discrete generations; each dog's parents are a random sire and dam of the
// generation before.
QList<Dog> population()
{
    // A fixed seed gives the same population each run. An existing library folder can be reused
    // only because its files still match the names in this list.
    QRandomGenerator random(2023);
    QList<Dog> dogs;
    for (int layer = 0; layer < kLayers; ++layer)
        for (int i = 0; i < kWidth; ++i) {
            Dog dog;
            dog.name = QStringLiteral("Brindle Kennel %1 of Generation %2").arg(i).arg(layer);
            if (layer > 0) {
                const int base = (layer - 1) * kWidth;
                // Sires always sit at even offsets and dams at odd offsets of the generation
                // before, so no dog is both. For layer 3 the base is 200, sires come from 200, 202
                // … 298, and dams come from 201 … 299.
                dog.sire = base + 2 * int(random.bounded(kWidth / 2));
                dog.dam = base + 2 * int(random.bounded(kWidth / 2)) + 1;
            }
            dogs << dog;
        }
    return dogs;
}

// Builds a .ped file's bytes with CRLF line ends. An [Other] section comes first, then one section
// per side listing every box generation by generation, then a [Details] section. A missing
// ancestor (-1) gives an empty box, and its own parents stay -1.
QByteArray pedigreeOf(const QList<Dog> &dogs, int own)
{
    MemoryPedigree record;
    QByteArray text = "[Other]\r\nHeader=" + dogs.at(own).name.toUtf8() + "\r\nGenerations=5\r\n";
    QByteArray details = "[Details]\r\nDog.Name=" + dogs.at(own).name.toUtf8() + "\r\n";
    for (SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam}) {
        text += "[" + SlotId::sideName(side).toUtf8() + "]\r\n";
        // The dog in each box: parents of slot i are 2i-1 and 2i.
        QList<int> level{side == SlotId::Side::Sire ? dogs.at(own).sire : dogs.at(own).dam};
        // Each pass turns the list of one generation into the next. Generation g has 2^(g-1) boxes
        // per side.
        for (int g = 1; g <= Slots::kGenerations; ++g) {
            QList<int> next;
            for (int i = 0; i < int(level.size()); ++i) {
                const int dog = level.at(i);
                const QString slot = SlotId(side, g, i + 1).name();
                text += slot.toUtf8() + "=" + (dog >= 0 ? dogs.at(dog).name.toUtf8() : QByteArray()) + "\r\n";
                // Only dogs whose index is a multiple of 7 get a name and registration in
                // [Details]. Most boxes therefore carry no details.
                if (dog >= 0 && dog % 7 == 0)
                    details += slot.toUtf8() + ".Name=" + dogs.at(dog).name.toUtf8() + "\r\n" + slot.toUtf8()
                               + ".Registration=KC" + QByteArray::number(dog) + "\r\n";
                next << (dog >= 0 ? dogs.at(dog).sire : -1) << (dog >= 0 ? dogs.at(dog).dam : -1);
            }
            level = next;
        }
    }
    return text + details;
}

QString fileName(const QString &folder, int n)
{
    // The files are spread over ten subfolders of 1,000 each, with the number padded to five
    // digits: n = 4321 gives kennel4/dog04321.ped.
    return folder + QStringLiteral("/kennel%1/dog%2.ped").arg(n / 1000).arg(n, 5, 10, QLatin1Char('0'));
}

void generate(const QString &folder, const QList<Dog> &dogs)
{
    for (int n = 0; n < kFiles; ++n) {
        // The subfolder changes only every 1,000 files, so it is created once at the start of each
        // block.
        if (n % 1000 == 0)
            QDir().mkpath(QFileInfo(fileName(folder, n)).path());
        QFile file(fileName(folder, n));
        // The own dog is 500 + n % 2500, so dogs 500 to 2999 each head four files. File 9999, for
        // example, belongs to dog 2499.
        if (!file.open(QIODevice::WriteOnly) || file.write(pedigreeOf(dogs, 5 * kWidth + n % (kFiles / 4))) < 0)
            std::printf("could not write %s\n", qPrintable(file.fileName()));
    }
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, the unit Linux reports, so dividing by 1024 gives MiB. It
    // is a high-water mark and never falls.
    return double(usage.ru_maxrss) / 1024.0;
}

// Processor time of the calling thread: what a run costs whatever else the
// machine is doing.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// CPU time of the whole process, every thread.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are added together. The microsecond parts may sum past a second, which
    // the plain addition still handles.
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
}

double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

void report(const char *what, double figure, const char *unit, double goal)
{
    // A figure equal to its goal still counts as "ok".
    std::printf("%-44s %9.1f %-3s (goal <= %.0f) %s\n", what, figure, unit, goal, figure <= goal ? "ok" : "OVER");
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    // The temporary folder and everything in it are removed when main returns. A folder given as
    // the first argument is kept.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.filePath(QStringLiteral("library"));
    // The cache is pointed into the scratch folder before any library call. The warm start below
    // therefore sees only the cache this run writes, even when an existing folder is reused.
    qputenv("XDG_CACHE_HOME", scratch.filePath(QStringLiteral("cache")).toUtf8());
    const LibraryIndex::ReadPedigree read = [](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
        return PedigreeReading::readWithDetails(path, record, details);
    };

    const QList<Dog> dogs = population();
    // Files are generated only when the last one is missing. Otherwise the existing library is
    // indexed as it stands.
    if (!QFileInfo::exists(fileName(folder, kFiles - 1)))
        generate(folder, dogs);
    // The peak taken before indexing lets the index's own share be shown as the difference.
    const double before = peakMiB();

    QElapsedTimer timer;
    timer.start();
    // With no previous entries, every file is read.
    const Library::Snapshot first = Library::index(folder, {}, read);
    const double firstMs = msSince(timer);
    const double peak = peakMiB();
    std::printf("%lld files, %lld dogs, %lld disagreements, %d skipped\n", qlonglong(first.files.size()),
                qlonglong(first.tree.dogs().size()), qlonglong(first.tree.disagreements().size()), first.skipped);
    report("first index", firstMs, "ms", 3000);

    // One file changes: a new sire for its own dog.
    const QString changed = fileName(folder, 4321);
    // The change is a line break appended to the file. Its modification time is then set a minute
    // ahead, so the file's stamp differs even on a file system with coarse times.
    QFile file(changed);
    if (file.open(QIODevice::Append))
        file.write("\r\n");
    file.close();
    file.open(QIODevice::ReadWrite);
    // setFileTime needs an open file, which is why the file is opened again before this call.
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    Library::Snapshot refreshed;
    double slowest = 0;
    std::vector<double> cpu;
    const double refreshMs = medianMicros(9, 1, [&] {
        timer.restart();
        const double cpuBefore = threadCpuMs();
        refreshed =
            Library::index(folder, first.files, read, {}, {changed}, first.skippedInScan, first.stopped, first.tree);
        cpu.push_back(threadCpuMs() - cpuBefore);
        slowest = std::max(slowest, msSince(timer));
    }) / 1000.0;
    // Sorting the per-run processor times makes cpu[size / 2] their middle value.
    std::sort(cpu.begin(), cpu.end());
    report("refresh after the program saved one file", refreshMs, "ms", 50);
    std::printf("  (median of 9, slowest %.1f ms; processor time %.1f ms; files read again: %d)\n", slowest,
                cpu[cpu.size() / 2], refreshed.read);
    timer.restart();
    // Without a list of changed paths, this refresh scans the folder to find what differs from the
    // first entries.
    const Library::Snapshot rescanned = Library::index(folder, first.files, read);
    std::printf("%-44s %9.1f ms (files read again: %d)\n", "refresh by a scan of the folder", msSince(timer),
                rescanned.read);
    timer.restart();
    // The refreshed snapshot is written, and it becomes the cache that the warm start below reads.
    Library::writeCache(refreshed);
    std::printf("%-44s %9.1f ms (after the tree is in use)\n", "cache written", msSince(timer));

    timer.restart();
    // This is the same call as the first index. The difference is the cache now present under the
    // scratch folder, which fromCache and read report.
    const Library::Snapshot warm = Library::index(folder, {}, read);
    std::printf("%-44s %9.1f ms (from the cache: %s, files read: %d)\n", "start from the warm cache", msSince(timer),
                warm.fromCache ? "yes" : "no", warm.read);

    // Where the time goes.
    timer.restart();
    const LibraryIndex::Scan scan = LibraryIndex::scanFolder(folder);
    std::printf("  scan of the folder: %.1f ms\n", msSince(timer));
    timer.restart();
    const FamilyTree tree(first.files);
    std::printf("  family tree from the entries: %.1f ms\n", msSince(timer));
    timer.restart();
    const double cpuBefore = threadCpuMs();
    // This builds on the first tree with the refreshed entries, the path the timed refresh takes,
    // and is set against a build from scratch.
    const FamilyTree again(first.tree, refreshed.files);
    std::printf("  the same tree built on the previous one: %.1f ms (processor time %.1f ms)\n", msSince(timer),
                threadCpuMs() - cpuBefore);
    timer.restart();
    const QByteArray cache = LibraryCache::encode(folder, first.files);
    std::printf("  cache encoded: %.1f ms (%.1f MiB)\n", msSince(timer), double(cache.size()) / 1048576.0);
    timer.restart();
    QList<LibraryIndex::FileEntry> decoded;
    LibraryIndex::NameInterner strings;
    // The interner filled here is reused by the 500 reads below, so they measure reading with
    // names already seen.
    LibraryCache::decode(cache, folder, decoded, strings);
    std::printf("  cache decoded: %.1f ms\n", msSince(timer));
    timer.restart();
    for (int n = 0; n < 500; ++n)
        (void)LibraryIndex::readEntry(scan.files.at(n), read, strings);
    std::printf("  500 files read: %.1f ms\n", msSince(timer));

    // The peak was sampled straight after the first index, so later refreshes and cache work are
    // not counted in it.
    report("peak memory of the process", peak, "MiB", 150);
    std::printf("  (before indexing %.1f MiB: the index took %.1f MiB)\n", before, peak - before);

    // A litter of two dogs of the last generation, over twelve generations.
    const int base = (kLayers - 1) * kWidth;
    int round = 0;
    double coi = 0;
    const double coiMs = medianMicros(9, 1, [&] {
        MemoryPedigree litter;
        litter.setGenerations(5);
        // Each round pairs a different sire and dam. In round 3 the sire is 2906 and the dam is
        // 2900 + 2 × 21 + 1 = 2943.
        litter.setText(SlotId(SlotId::Side::Sire, 1, 1), dogs.at(base + 2 * (round % 50)).name);
        litter.setText(SlotId(SlotId::Side::Dam, 1, 1), dogs.at(base + 2 * ((round * 7) % 50) + 1).name);
        ++round;
        coi = DeepAncestry::analyse(litter, &refreshed.tree, 12).coi;
    }) / 1000.0;
    report("COI over 12 generations (median of 9)", coiMs, "ms", 50);
    std::printf("  (last COI %.2f%%)\n", 100 * coi);
    const double allMs = medianMicros(3, 1, [&] {
        MemoryPedigree litter;
        litter.setGenerations(5);
        litter.setText(SlotId(SlotId::Side::Sire, 1, 1), dogs.at(base).name);
        litter.setText(SlotId(SlotId::Side::Dam, 1, 1), dogs.at(base + 1).name);
        // kAllKnown follows the ancestry back through every recorded generation, here all 30.
        coi = DeepAncestry::analyse(litter, &refreshed.tree, DeepAncestry::kAllKnown).coi;
    }) / 1000.0;
    std::printf("%-44s %9.1f ms (COI %.2f%%)\n", "COI over all 30 known generations", allMs, 100 * coi);

    // The analysis window's run for a deeper entry, on one of the library's
    // own five-generation pedigrees: its own figures, the figures over twelve
    // generations with their common ancestors, and the library's names to check.
    MemoryPedigree open;
    PedigreeDetails details;
    // File 9999 is read, whose own dog is 2499.
    if (!PedigreeReading::readWithDetails(fileName(folder, kFiles - 1), open, details).ok()) {
        std::printf("could not read %s\n", qPrintable(fileName(folder, kFiles - 1)));
        return 1;
    }
    const QString ownName = Markup::withoutTags(open.text(SlotId()));
    qsizetype common = 0;
    qsizetype checks = 0;
    const double windowMs = medianMicros(9, 1, [&] {
        const PedigreeAnalysis::Result own = PedigreeAnalysis::analyse(open);
        const DeepFigures::Figures deep = DeepFigures::analyse(open, refreshed.tree, 12);
        // This counts common ancestors from the five-generation figures and the twelve-generation
        // figures together.
        common = deep.result.common.size() + own.common.size();
        checks = DeepFigures::libraryChecks(open, {}, ownName, QString(), refreshed).size();
    }) / 1000.0;
    std::printf("%-44s %9.1f ms (%lld common ancestors, %lld names to check)\n",
                "analysis window at 12 generations", windowMs, qlonglong(common), qlonglong(checks));
    // The planner: the 50 sires of the last generation with 200 dams of the
    // last four, their table sorted by COI as the window shows it.
    const auto snapshot = std::make_shared<const Library::Snapshot>(refreshed);
    // The dog is looked up by its name key. A dog not found gives -1, which is checked below.
    const auto libraryDog = [&](int dog) { return snapshot->tree.find(DogDetails::nameKey(dogs.at(dog).name)); };
    QList<int> sires;
    QList<int> dams;
    // The sires are the 50 even-numbered dogs of the last generation.
    for (int i = 0; i < kWidth / 2; ++i)
        sires << libraryDog(base + 2 * i);
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < kWidth / 2; ++i)
            dams << libraryDog(base - layer * kWidth + 2 * i + 1);
    if (sires.contains(-1) || dams.contains(-1))
        std::printf("a planned dog is missing from the library\n");
    MatingPlan::Candidates candidates;
    const double listsMs = medianMicros(5, 1, [&] { candidates = MatingPlan::candidates(*snapshot); }) / 1000.0;
    std::printf("%-44s %9.1f ms (%lld sires, %lld dams; on each library run)\n", "planner: the library's dogs by sex",
                listsMs, qlonglong(candidates.sires.size()), qlonglong(candidates.dams.size()));
    MatingPlan::TableModel table;
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&table);
    sorted.setSortRole(MatingPlan::TableModel::SortRole);
    // The proxy sorts on the COI column's sort role, so rows stay ordered as each batch of matings
    // is appended.
    sorted.sort(MatingPlan::TableModel::CoiColumn);
    MatingPlan::Run run;
    QObject::connect(&run, &MatingPlan::Run::matings, &table, &MatingPlan::TableModel::append);
    QEventLoop loop;
    // The loop runs until the planner reports it has finished.
    QObject::connect(&run, &MatingPlan::Run::finished, &loop, &QEventLoop::quit);
    if (qEnvironmentVariableIsSet("PLANNER_ONLY"))
        sires = sires.mid(0, 5);
    timer.restart();
    const double plannerCpuBefore = cpuMs();
    run.start(snapshot, MatingPlan::allPairs(sires, dams), 10, BreedingRuleChoice());
    loop.exec();
    report("planner: 50 sires x 200 dams, 10 generations", msSince(timer), "ms", 2000);
    std::printf("  (CPU time %.0f ms, %.3f ms a mating)\n", cpuMs() - plannerCpuBefore,
                (cpuMs() - plannerCpuBefore) / std::max(1, table.rowCount()));
    std::printf("  (%d rows; lowest COI %s, highest %s)\n", table.rowCount(),
                qPrintable(sorted.index(0, MatingPlan::TableModel::CoiColumn).data().toString()),
                qPrintable(sorted.index(sorted.rowCount() - 1, MatingPlan::TableModel::CoiColumn).data().toString()));
    // A new request while the planner works at all known generations: its
    // run is cancelled once the first matings are in; the time until the
    // pool's threads are free again.
    MatingPlan::Run cancelled;
    QEventLoop firstIn;
    // The loop quits at the first batch of matings, so the cancel comes while work at all known
    // generations is under way.
    QObject::connect(&cancelled, &MatingPlan::Run::matings, &firstIn, &QEventLoop::quit);
    cancelled.start(snapshot, MatingPlan::allPairs(sires, dams), DeepAncestry::kAllKnown, BreedingRuleChoice());
    firstIn.exec();
    timer.restart();
    cancelled.cancel();
    // The wait is for the background pool to go idle, at most 60 seconds. The timer covers the
    // cancel and this wait together.
    Background::waitForDone(60000);
    report("planner: cancelled at all known generations", msSince(timer), "ms", 100);
    // One mating, part by part: the figures over ten generations as the
    // planner works them out (each dog's ancestry shared, here already known)
    // and for the pair alone, then the litter's five generations.
    const MatingPlan::Parent sire = MatingPlan::parentOf(*snapshot, sires.first());
    const MatingPlan::Parent dam = MatingPlan::parentOf(*snapshot, dams.first());
    // The kinship table is built once for ten generations. The workspace is reused across calls,
    // the way the planner shares each dog's ancestry.
    const PairKinship kinship(snapshot->tree, 10);
    PairKinship::Workspace space;
    // The kinship is worked out once before the timings, so rateMating is given a real result.
    DeepAncestry::LitterKinship kin = kinship.kin(sire.dog, dam.dog, space);
    // These figures are in microseconds, not divided by 1000, which is why they are printed as
    // "us".
    const double sharedUs = medianMicros(5, 50, [&] { kin = kinship.kin(sire.dog, dam.dog, space); });
    // The pair-alone figure computes the litter's kinship straight from the tree, with no shared
    // ancestry.
    const double aloneUs = medianMicros(5, 5, [&] { DeepAncestry::litterKin(snapshot->tree, sire.dog, dam.dog, 10); });
    const double rateUs = medianMicros(5, 50, [&] { MatingPlan::rateMating(sire, dam, kin, BreedingRuleChoice()); });
    MemoryPedigree litter;
    // The litter's five generations are filled from the two parents' own records and names.
    const double fillUs =
        medianMicros(5, 50, [&] { TrialMating::fill(sire.record, dam.record, sire.name, dam.name, litter); });
    PedigreeDetails litterDetails;
    const double detailsUs = medianMicros(5, 50, [&] {
        litterDetails =
            TrialMating::details({sire.record, sire.details}, {dam.record, dam.details}, sire.name, dam.name);
    });
    PedigreeAnalysis::Result figures;
    // The figures use the litter just filled and the details built from both parents.
    const double figuresUs =
        medianMicros(5, 50, [&] { figures = PedigreeAnalysis::figures(litter, litterDetails.bySlot); });
    std::printf("  one mating: COI and relationship %.0f us (the pair alone %.0f us); five generations %.0f us "
                "(litter %.0f us, its details %.0f us, figures %.0f us)\n",
                sharedUs, aloneUs, rateUs, fillUs, detailsUs, figuresUs);
    return 0;
}
