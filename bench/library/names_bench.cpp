// The library's names at size: 20,000 files naming 120,000 distinct dogs.
// Prints how long the spellings take to work out (once per library run),
// how long the names to check take for a full pedigree whose 62 names are
// all misspelt (each compared with the library's names of similar length),
// first and again,
// and how long each dog's sex takes (on every analysis run and list).
#include "BenchCommon.h"

#include "analysis/LibraryNameChecks.h"
#include "library/FamilyTree.h"
#include "library/Library.h"
#include "library/LibraryNames.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int kFiles = 20000;
constexpr int kDogsPerFile = 6;

QString syllables(QRandomGenerator &random, int count)
{
    static const QStringList parts{"ash", "bel", "cor", "dan", "el", "fen", "gar", "hol", "ith", "jor", "kel",
                                   "lan", "mor", "nel", "os", "per", "quin", "ros", "sel", "tor", "ul", "val"};
    QString word;
    for (int i = 0; i < count; ++i)
        word += parts.at(int(random.bounded(int(parts.size()))));
    word[0] = word.at(0).toUpper();
    return word;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QRandomGenerator random(33);
    Library::Snapshot snapshot;
    QStringList kennels;
    for (int k = 0; k < 400; ++k)
        kennels << syllables(random, 3);
    QStringList names;
    for (int f = 0; f < kFiles; ++f) {
        LibraryIndex::FileEntry file;
        file.stamp.path = QStringLiteral("/library/%1.ped").arg(f);
        for (int d = 0; d < kDogsPerFile; ++d) {
            const QString name = kennels.at(int(random.bounded(int(kennels.size())))) + QLatin1Char(' ')
                                 + syllables(random, 2 + int(random.bounded(2)));
            names << name;
            file.dogs.append({name, QString(), d == 0 ? 1 : -1, d == 0 ? 2 : -1, false});
        }
        file.ownSex = f % 2 ? DogDetails::Sex::Dog : DogDetails::Sex::Bitch;
        snapshot.files << file;
    }
    QElapsedTimer timer;
    timer.start();
    snapshot.tree = FamilyTree(FamilyTree(), snapshot.files);
    std::printf("%lld dogs in the tree (%.0f ms)\n", qlonglong(snapshot.tree.dogs().size()),
                double(timer.nsecsElapsed()) / 1e6);

    LibraryNames::Spellings spellings;
    const double buildMs =
        medianMicros(5, 1, [&] { spellings = LibraryNames::Spellings(snapshot.tree); }) / 1000.0;
    std::printf("%-50s %9.1f ms\n", "spellings worked out (once per library run)", buildMs);

    // A full pedigree of library names, each with one letter dropped.
    MemoryPedigree record;
    record.setGenerations(5);
    int n = 0;
    for (const SlotId &slot : SlotId::all()) {
        if (slot.isHeader())
            continue;
        QString name = names.at(n * 997 % int(names.size()));
        name.remove(int(name.size()) - 2, 1);
        record.setText(slot, name);
        ++n;
    }
    qsizetype lines = 0;
    timer.restart();
    lines = LibraryNameChecks::spellings(record, QString(), snapshot, spellings).size();
    std::printf("%-50s %9.1f ms (%lld lines)\n", "names to check, 62 misspelt names, first time",
                double(timer.nsecsElapsed()) / 1e6, qlonglong(lines));
    const double againMs = medianMicros(5, 1, [&] {
        lines = LibraryNameChecks::spellings(record, QString(), snapshot, spellings).size();
    }) / 1000.0;
    std::printf("%-50s %9.1f ms (%lld lines)\n", "the same again (as at the next edit)", againMs, qlonglong(lines));

    const double sexMs = medianMicros(5, 1, [&] { LibraryNames::sexes(snapshot); }) / 1000.0;
    std::printf("%-50s %9.1f ms\n", "each dog's sex", sexMs);
    return 0;
}
