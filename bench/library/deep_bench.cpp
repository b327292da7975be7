// The analysis window's figures over "All known" on a large library: a
// closed population of 100 dogs a generation, one five-generation pedigree
// file a dog, as many generations as the files fill (16,000 files: 160
// generations); each dog's parents from any of the four generations before
// it, as breeders use dogs of several ages (or, with "discrete", the one
// generation before). The pedigree analysed is the file of a dog of the last
// generation, so its ancestry reaches nearly the whole library. Prints the
// time, the generations reached, the memory the analysis holds at its peak
// (above what the process held before it) and the peak of the whole process,
// and how soon a stop request ends a running analysis.
// Usage: deep_bench [FILES] [FOLDER] [discrete] (16,000 files in a fresh
// temporary folder by default; an existing library in FOLDER is reused).
#include "BenchCommon.h"

#include "analysis/DeepFigures.h"
#include "core/PedigreeRecord.h"
#include "files/PedigreeReading.h"
#include "library/DeepAncestry.h"
#include "library/Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kWidth = 100;  // dogs a generation

QString dogName(int dog)
{
    return QStringLiteral("Brindle Kennel %1 of Generation %2").arg(dog % kWidth).arg(dog / kWidth);
}

// Each dog's parents are a random sire and dam (sires at even places) of one
// of the `span` generations before it.
std::vector<std::array<int, 2>> population(int dogs, int span)
{
    QRandomGenerator random(2024);
    std::vector<std::array<int, 2>> parents(size_t(dogs), {{-1, -1}});
    for (int dog = kWidth; dog < dogs; ++dog) {
        const int layer = dog / kWidth;
        const int from = std::max(0, layer - span);
        auto pick = [&](int sex) {
            const int base = (from + int(random.bounded(layer - from))) * kWidth;
            return base + 2 * int(random.bounded(kWidth / 2)) + sex;
        };
        parents[size_t(dog)] = {{pick(0), pick(1)}};
    }
    return parents;
}

QByteArray pedigreeOf(const std::vector<std::array<int, 2>> &parents, int own)
{
    QByteArray text = "[Other]\r\nHeader=" + dogName(own).toUtf8() + "\r\nGenerations=5\r\n";
    for (SlotId::Side side : {SlotId::Side::Sire, SlotId::Side::Dam}) {
        text += "[" + SlotId::sideName(side).toUtf8() + "]\r\n";
        QList<int> level{parents[size_t(own)][side == SlotId::Side::Sire ? 0 : 1]};
        for (int g = 1; g <= Slots::kGenerations; ++g) {
            QList<int> next;
            for (int i = 0; i < int(level.size()); ++i) {
                const int dog = level.at(i);
                text += SlotId(side, g, i + 1).name().toUtf8() + "=" + (dog >= 0 ? dogName(dog).toUtf8() : QByteArray())
                        + "\r\n";
                next << (dog >= 0 ? parents[size_t(dog)][0] : -1) << (dog >= 0 ? parents[size_t(dog)][1] : -1);
            }
            level = next;
        }
    }
    return text;
}

QString fileName(const QString &folder, int n)
{
    return folder + QStringLiteral("/kennel%1/dog%2.ped").arg(n / 1000).arg(n, 5, 10, QLatin1Char('0'));
}

// A figure of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return -1;
}

// Starts the kernel's count of the peak resident memory again from now.
bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

double processPeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::max(kWidth, QString::fromLocal8Bit(argv[1]).toInt()) : 16000;
    QTemporaryDir scratch;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.filePath(QStringLiteral("library"));
    qputenv("XDG_CACHE_HOME", scratch.filePath(QStringLiteral("cache")).toUtf8());
    const LibraryIndex::ReadPedigree read = [](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
        return PedigreeReading::readWithDetails(path, record, details);
    };

    const bool discrete = argc > 3 && QByteArray(argv[3]) == "discrete";
    const auto parents = population(files, discrete ? 1 : 4);
    if (!QFileInfo::exists(fileName(folder, files - 1)))
        for (int n = 0; n < files; ++n) {
            if (n % 1000 == 0)
                QDir().mkpath(QFileInfo(fileName(folder, n)).path());
            QFile file(fileName(folder, n));
            if (!file.open(QIODevice::WriteOnly) || file.write(pedigreeOf(parents, n)) < 0)
                std::printf("could not write %s\n", qPrintable(file.fileName()));
        }
    const Library::Snapshot library = Library::index(folder, {}, read);
    std::printf("%lld files, %lld dogs, %d generations of %d dogs, parents from %s\n",
                qlonglong(library.files.size()), qlonglong(library.tree.dogs().size()), (files + kWidth - 1) / kWidth,
                kWidth, discrete ? "the generation before" : "the four generations before");

    MemoryPedigree open;
    PedigreeDetails details;
    if (!PedigreeReading::readWithDetails(fileName(folder, files - 1), open, details).ok()) {
        std::printf("could not read %s\n", qPrintable(fileName(folder, files - 1)));
        return 1;
    }

    // The first run alone for the memory: what it holds above the process before it.
    malloc_trim(0);
    const bool peakReset = resetPeak();
    const double before = statusMiB("VmRSS");
    QElapsedTimer timer;
    timer.start();
    DeepFigures::Figures figures = DeepFigures::analyse(open, library.tree, DeepAncestry::kAllKnown);
    const double firstMs = double(timer.nsecsElapsed()) / 1e6;
    const double analysisPeak = statusMiB("VmHWM") - before;
    std::printf("%-46s %9.1f ms\n", "analysis at All known, first run", firstMs);
    std::printf("  %s\n  (%lld common ancestors; %lld dogs reached at most)\n", qPrintable(DeepFigures::coiLine(figures)),
                qlonglong(figures.result.common.size()), qlonglong(library.tree.dogs().size()));
    if (peakReset)
        std::printf("%-46s %9.1f MiB (above %.1f MiB before it)\n", "memory the analysis held at its peak",
                    analysisPeak, before);
    else
        std::printf("the kernel's peak could not be reset: the analysis's own peak is not measured\n");

    // Slow runs are not repeated.
    const double medianMs = firstMs > 10000 ? firstMs : medianMicros(3, 1, [&] {
        figures = DeepFigures::analyse(open, library.tree, DeepAncestry::kAllKnown);
    }) / 1000.0;
    std::printf("%-46s %9.1f ms\n", "analysis at All known (median of 3)", medianMs);

    // A stop request part way through: how long the run goes on after it.
    std::atomic<bool> stop{false};
    std::atomic<qint64> stoppedAt{0};
    QElapsedTimer clock;
    clock.start();
    std::thread worker([&] {
        const DeepFigures::Figures stopped = DeepFigures::analyse(open, library.tree, DeepAncestry::kAllKnown,
                                                                  [&] { return stop.load(); });
        stoppedAt = clock.nsecsElapsed();
        if (!stopped.result.stopped)
            std::printf("  (the run finished before the stop request)\n");
    });
    const qint64 askAt = qint64(medianMs * 1e6 / 2);
    while (clock.nsecsElapsed() < askAt && stoppedAt == 0)
        std::this_thread::yield();
    const qint64 asked = clock.nsecsElapsed();
    stop = true;
    worker.join();
    std::printf("%-46s %9.2f ms (asked %.1f ms into the run)\n", "a stop request answered within",
                double(stoppedAt - asked) / 1e6, double(asked) / 1e6);
    std::printf("%-46s %9.1f MiB\n", "peak memory of the whole process", processPeakMiB());
    return 0;
}
