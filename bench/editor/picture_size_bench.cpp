// Measuring a picture for an image tag reads its header only, so a
// 64-megapixel JPEG (about 45 MB of noise, under the pictures' 64 MiB limit)
// costs about what a thumbnail does. Prints the time and
// the bytes read for both, and the ratio of the times.
#include "platform/PictureSize.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 400;

// Noise, so that the compressed picture is as large as real photographs get.
bool writeJpeg(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    if (image.isNull())
        return false;
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(line), width / 4);
    }
    return image.save(path, "JPEG", 85);
}

struct Figures {
    double medianMicroseconds = 0;
    qint64 bytesRead = 0;
    qint64 fileBytes = 0;
    QSize size;
};

bool run(const QString &path, Figures *out)
{
    std::vector<double> times;
    times.reserve(kRounds);
    PictureSize::Measure measure;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        measure = PictureSize::measure(path);
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
        if (!measure.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(measure.result.message()));
            return false;
        }
    }
    std::sort(times.begin(), times.end());
    out->medianMicroseconds = times[times.size() / 2];
    out->bytesRead = measure.bytesRead;
    out->fileBytes = QFileInfo(path).size();
    out->size = measure.size;
    return true;
}

void print(const char *label, const Figures &f)
{
    std::printf("%-6s %5d x %-5d  file %11lld bytes  read %6lld bytes  median %8.1f us\n", label, f.size.width(),
                f.size.height(), static_cast<long long>(f.fileBytes), static_cast<long long>(f.bytesRead),
                f.medianMicroseconds);
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const QString small = dir.filePath(QStringLiteral("small.jpg"));
    const QString large = dir.filePath(QStringLiteral("large.jpg"));
    std::printf("writing the pictures (the large one takes a while)...\n");
    if (!writeJpeg(small, 64, 48) || !writeJpeg(large, 8000, 8000)) {
        std::fprintf(stderr, "could not write the test pictures\n");
        return 2;
    }

    Figures smallFigures, largeFigures;
    // Warm up once, then measure each kRounds times.
    if (!run(small, &smallFigures) || !run(large, &largeFigures) || !run(small, &smallFigures))
        return 2;
    print("small", smallFigures);
    print("large", largeFigures);
    const double ratio = largeFigures.medianMicroseconds / smallFigures.medianMicroseconds;
    std::printf("time ratio large/small: %.2f (must stay below 1.5)\n", ratio);
    return ratio < 1.5 ? 0 : 1;
}
