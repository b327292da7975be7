// The family tree built on the previous one after files change, against the
// whole tree built from the same files: the same dogs in the same order (who
// is one dog, names, registrations, facts, parents, counts) and the same
// disagreements, after every step of random edits, additions and removals.
#include "LibraryFiles.h"

#include "library/FamilyTree.h"
#include "library/Library.h"

#include <QDir>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Field by field, so that a failure names what differs.
void compareTrees(const FamilyTree &actual, const FamilyTree &expected)
{
    QCOMPARE(actual.dogs().size(), expected.dogs().size());
    for (int i = 0; i < int(expected.dogs().size()); ++i) {
        const FamilyTree::Dog &a = actual.dogs().at(i);
        const FamilyTree::Dog &e = expected.dogs().at(i);
        QCOMPARE(a.name, e.name);
        QCOMPARE(a.key, e.key);
        QCOMPARE(a.registration, e.registration);
        QVERIFY2(a.facts == e.facts, qPrintable(e.name));
        QCOMPARE(a.parents[0], e.parents[0]);
        QCOMPARE(a.parents[1], e.parents[1]);
        QCOMPARE(a.files, e.files);
        QCOMPARE(a.ownFile, e.ownFile);
        QCOMPARE(a.parentsFile, e.parentsFile);
        QCOMPARE(a.champion, e.champion);
    }
    // Looking a dog up by its name, with and without a registration.
    for (const FamilyTree::Dog &e : expected.dogs())
        for (const QString &registration : {e.registration, QString(), QStringLiteral("AB 2"), QStringLiteral("ZZ 9")})
            QCOMPARE(actual.find(e.key, registration), expected.find(e.key, registration));
    QCOMPARE(actual.disagreementLines(), expected.disagreementLines());
    QCOMPARE(actual.disagreements().size(), expected.disagreements().size());
    for (int i = 0; i < int(expected.disagreements().size()); ++i) {
        QCOMPARE(actual.disagreements().at(i).dog, expected.disagreements().at(i).dog);
        QCOMPARE(actual.disagreements().at(i).keptFile, expected.disagreements().at(i).keptFile);
        QCOMPARE(actual.disagreements().at(i).otherFile, expected.disagreements().at(i).otherFile);
    }
}

// A small kennel whose names and registrations collide often: spellings of
// one name, one registration written two ways, registrations shared by
// different names, dogs named as their own ancestors.
class Kennel
{
public:
    Kennel(quint32 seed, int names) : m_random(seed), m_names(names) {}

    PedContent pedigree()
    {
        static const QStringList boxes{"SireP1",  "DamP1",   "SireGP1", "SireGP2", "DamGP1",
                                       "DamGP2",  "SireGGP1", "SireGGP2", "DamGGP3", "DamGGP4"};
        PedContent file;
        file.header = name();
        if (chance(4))
            file.ownName = name();
        if (chance(3))
            file.registrations << qMakePair(QStringLiteral("Dog"), registration());
        for (const QString &box : boxes) {
            if (chance(5))
                continue;
            file.boxes << qMakePair(box, name());
            if (chance(3))
                file.registrations << qMakePair(box, registration());
        }
        return file;
    }
    // Few distinct times, so that equally recent files meet; never `before`.
    qint64 modified(qint64 before)
    {
        const qint64 day = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
        qint64 time = before;
        while (time == before)
            time = day + 3600000 * qint64(1 + m_random.bounded(6));
        return time;
    }
    int bounded(int n) { return int(m_random.bounded(n)); }
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }

private:
    QString name()
    {
        static const QStringList spellings{"Max", "MAX", "<CHAMP>Ch. Max</CHAMP>", "Bella", "Zeus", "Hera",
                                           "Odin", "Frigg", "Ares", "Sif", "Loki", "Freya", "Thor", "Baldur"};
        return spellings.at(bounded(std::min(m_names, int(spellings.size()))));
    }
    QString registration()
    {
        static const QStringList numbers{"AB 1", "ab1", "AB 2", "KC 7", "KC 8"};
        return numbers.at(bounded(int(numbers.size())));
    }

    QRandomGenerator m_random;
    int m_names;
};

}

class TestFamilyTree : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(usePrivateCache(m_cache));
    }

    void refreshEqualsWholeTree_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("names");
        QTest::newRow("few names, many collisions") << 11u << 5;
        QTest::newRow("spellings and registrations of one dog") << 23u << 3;
        QTest::newRow("more names") << 37u << 14;
        QTest::newRow("another draw") << 51u << 9;
    }
    // Each step edits, adds or removes one to three files, then refreshes
    // the way the program does: by the saved paths, or (one step in four)
    // by a scan of the folder. The previous tree stays what it was.
    void refreshEqualsWholeTree()
    {
        QFETCH(quint32, seed);
        QFETCH(int, names);
        Kennel kennel(seed, names);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
        QMap<QString, qint64> times;  // the files there are, with their times
        const auto write = [&](const QString &path) {
            const qint64 time = kennel.modified(times.value(path, -1));
            writePed(path, kennel.pedigree(), time);
            times.insert(path, time);
        };
        int made = 0;
        const auto newPath = [&] {
            ++made;
            return dir.filePath(QStringLiteral("%1%2.ped").arg(kennel.chance(3) ? "sub/" : "").arg(made));
        };
        for (int i = 0; i < 12; ++i)
            write(newPath());

        Library::Snapshot previous = Library::index(dir.path(), {}, normalReader());
        compareTrees(previous.tree, FamilyTree(previous.files));
        if (QTest::currentTestFailed())
            return;
        for (int step = 0; step < 60; ++step) {
            QStringList changed;
            for (int n = 1 + kennel.bounded(3); n > 0; --n) {
                const QStringList paths = times.keys();
                const int what = kennel.bounded(4);
                if (what == 0 || paths.size() < 4) {
                    changed << newPath();
                    write(changed.last());
                } else if (what == 1) {
                    changed << paths.at(kennel.bounded(int(paths.size())));
                    QVERIFY(QFile::remove(changed.last()));
                    times.remove(changed.last());
                } else {
                    changed << paths.at(kennel.bounded(int(paths.size())));
                    write(changed.last());
                }
            }
            const bool scan = kennel.chance(4);
            const Library::Snapshot next =
                Library::index(dir.path(), previous.files, normalReader(), {}, scan ? QStringList() : changed,
                               previous.skippedInScan, previous.stopped, previous.tree);
            QStringList indexed;
            for (const LibraryIndex::FileEntry &file : next.files)
                indexed << file.stamp.path;
            QStringList onDisk = times.keys();
            onDisk.sort();
            QCOMPARE(indexed, onDisk);
            compareTrees(next.tree, FamilyTree(next.files));
            compareTrees(previous.tree, FamilyTree(previous.files));
            if (QTest::currentTestFailed()) {
                qInfo("at step %d", step);
                return;
            }
            previous = next;
        }
    }

private:
    QTemporaryDir m_cache;
};

QTEST_GUILESS_MAIN(TestFamilyTree)
#include "tst_familytree.moc"
