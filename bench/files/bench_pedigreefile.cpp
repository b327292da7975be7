// Times opening and saving a five-generation pedigree held in memory, and
// saving into large existing files full of other sections.
#include "core/PedigreeRecord.h"
#include "files/PedigreeFormat.h"
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Median time of one run, in microseconds.
static double medianMicroseconds(int runs, const std::function<void()> &work)
{
    // Each run is timed on its own; the median is the element at index size / 2 of the sorted
    // times, so 500 runs take index 250. `runs` must be at least 1, or the vector is empty when
    // indexed.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

static MemoryPedigree fullPedigree()
{
    MemoryPedigree pedigree;
    pedigree.setGenerations(5);
    // Every slot in record order gets a name, the header included, e.g. "Ch. " + slot name + " of
    // Brindle Hill".
    for (const QString &name : Slots::recordOrder())
        pedigree.setSlot(name, QStringLiteral("Ch. ") + name + QStringLiteral(" of Brindle Hill"));
    return pedigree;
}

// A profile file of about `size` bytes of other sections, followed by a
// saved pedigree.
static QByteArray foreignFile(qsizetype size, const MemoryPedigree &pedigree)
{
    QByteArray bytes;
    // Whole sections are added until the size is reached, so the bytes end somewhat above `size`.
    // Each section holds a header line and eight keys.
    for (int section = 0; bytes.size() < size; ++section) {
        bytes += "[Kennel" + QByteArray::number(section) + "]\r\n";
        for (int key = 0; key < 8; ++key)
            bytes += "Dog" + QByteArray::number(key) + "=Some registered name " + QByteArray::number(section) + "\r\n";
    }
    // The pedigree is written into the parsed foreign sections, so the result holds both.
    ProfileFile file = ProfileFile::fromBytes(bytes);
    PedigreeFormat::write(pedigree, file);
    return file.content();
}

static bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Fails on an open error and on a short write alike.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

static void save(const QString &path, const PedigreeRecord &pedigree)
{
    ProfileFile file(path);
    PedigreeFormat::write(pedigree, file);
    // A failed save is only reported; the timing goes on and includes it.
    if (!file.save().ok())
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const MemoryPedigree pedigree = fullPedigree();
    const QString ped = dir.filePath(QStringLiteral("Rex.ped"));
    save(ped, pedigree);

    // A fresh record each run, so no state carries over between reads.
    const double open = medianMicroseconds(500, [&] {
        MemoryPedigree opened;
        PedigreeFormat::read(ProfileFile(ped), opened);
    });
    const double saveNew = medianMicroseconds(200, [&] {
        // Removing first makes every save create the file; the removal is timed too.
        QFile::remove(ped);
        save(ped, pedigree);
    });
    const double saveOver = medianMicroseconds(200, [&] { save(ped, pedigree); });
    std::printf("five-generation pedigree (%lld bytes)\n", static_cast<long long>(QFile(ped).size()));
    std::printf("  open:                 %9.1f us\n", open);
    std::printf("  save to a new file:   %9.1f us\n", saveNew);
    std::printf("  save over its file:   %9.1f us\n", saveOver);

    double saved[2] = {0, 0};
    double applied[2] = {0, 0};
    // 10 KiB and 1 MiB, so the printed file size ratio is 1048576 / 10240 = 102.4.
    const qsizetype sizes[2] = {10 * 1024, 1024 * 1024};
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("big%1.ped").arg(i));
        const QByteArray content = foreignFile(sizes[i], pedigree);
        if (!put(path, content))
            return 1;
        // Parsing and writing only in memory, with no disk access, to set beside the full save
        // below.
        applied[i] = medianMicroseconds(50, [&] {
            ProfileFile file = ProfileFile::fromBytes(content);
            PedigreeFormat::write(pedigree, file);
        });
        // Saves to the path whose foreign content `put` has just written.
        saved[i] = medianMicroseconds(50, [&] { save(path, pedigree); });
        std::printf("save into a %7lld-byte file: %9.1f us (in memory only %9.1f us)\n",
                    static_cast<long long>(content.size()), saved[i], applied[i]);
    }
    // The whole save includes the flush to disk, which costs about the same
    // for both sizes; the in-memory part shows the growth with the file.
    std::printf("ratio 1 MB / 10 kB: save %.1f, in memory %.1f (file size ratio %.1f)\n", saved[1] / saved[0],
                applied[1] / applied[0], double(sizes[1]) / sizes[0]);
    return 0;
}
