// Typing into a 15 MB pedigree (62 names of about 242,000 characters) with
// the analysis window open: how long each keystroke keeps the event loop
// busy, the longest single turn of the loop while the figures are computed
// and shown, how soon the newest text's figures are shown, and the peak
// memory above idle. Runs on the offscreen platform unless another is set.
// Goals: each keystroke back in the event loop within 20 ms; peak memory at
// most 200 MB above idle. Prints its figures; never fails the run.
#include "BenchCommon.h"
#include "analysis/AnalysisCommands.h"
#include "analysis/BreedingRules.h"
#include "analysis/PedigreeAnalysis.h"
#include "app/Program.h"
#include "core/Document.h"
#include "editor/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

// A /proc/self/status figure in kB ("VmRSS", "VmHWM").
static long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts the peak (VmHWM) afresh at the present resident size.
static void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Every box named with a long name from a pool of 40, so that dogs repeat:
// the window has long rows of common and repeated ancestors to show.
static void fillLongNames(PedigreeRecord &record, int length)
{
    const QString filler = QStringLiteral(" of Brindlewick Hollow");
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        if (slot == Slots::Header)
            continue;
        QString name = QStringLiteral("Kennel Dog %1").arg(n++ % 40);
        while (name.size() < length)
            name += filler;
        record.setSlot(slot, name.left(length));
    }
    record.setSlot(Slots::Header, QStringLiteral("Long names"));
}

// What the analysis window shows once it has caught up with the record: the
// figures, then the breeding rules' lines (none chosen here).
static QString shownText(const PedigreeRecord &record, const QString &name)
{
    const PedigreeAnalysis::Result result = PedigreeAnalysis::analyse(record);
    return PedigreeAnalysis::plainText(result, name)
           + BreedingRules::plainText(BreedingRules::check(BreedingRules::Choice(), record, result));
}

static double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

struct Figures {
    std::vector<double> keyMs;  // each keystroke until back in the event loop
    double longestTurnMs = 0;   // the longest single turn of the loop meanwhile
    double settleMs = 0;        // last keystroke until its figures are shown
};

// Types `keys` characters into `box`, one every `gapMs`, turning the event
// loop between them as an idle program does.
static Figures type(QLineEdit *box, AnalysisWindow *window, PedigreeRecord &record, const QString &name, int keys,
                    int gapMs)
{
    Figures figures;
    box->setFocus();
    box->end(false);
    for (int k = 0; k < keys; ++k) {
        QElapsedTimer key;
        key.start();
        QTest::keyClick(box, Qt::Key(Qt::Key_A + k % 26));
        figures.keyMs.push_back(double(key.nsecsElapsed()) / 1e6);
        QElapsedTimer gap;
        gap.start();
        while (gap.elapsed() < gapMs) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            figures.longestTurnMs = std::max(figures.longestTurnMs, double(turn.nsecsElapsed()) / 1e6);
        }
    }
    const QString expected = shownText(record, name);
    QElapsedTimer settle;
    settle.start();
    while (window->plainText() != expected && settle.elapsed() < 120000) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        figures.longestTurnMs = std::max(figures.longestTurnMs, double(turn.nsecsElapsed()) / 1e6);
    }
    figures.settleMs = double(settle.nsecsElapsed()) / 1e6;
    return figures;
}

static void report(const char *what, const Figures &f)
{
    std::printf("%s\n", what);
    std::printf("  keystroke back in the event loop: median %6.2f ms, 95%% %6.2f ms, max %6.2f ms (goal <= 20)\n",
                percentile(f.keyMs, 0.5), percentile(f.keyMs, 0.95), percentile(f.keyMs, 1.0));
    std::printf("  longest turn of the event loop meanwhile:              %8.2f ms\n", f.longestTurnMs);
    std::printf("  last keystroke until its figures are shown:            %8.1f ms\n", f.settleMs);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int length = 242000;  // 62 x 242,000 characters: 15 MB in the file
    const long startKiB = statusKiB("VmRSS");

    Program program{QString()};
    MainWindow &main = program.window();
    program.show();
    (void)QTest::qWaitForWindowExposed(&main);
    fillLongNames(program.document().pedigree(), length);
    main.slotBox(QStringLiteral("SireGP1"))->setText(QStringLiteral("Foxhollow Brigadier"));
    AnalysisCommands &analysis = program.commands().analysis();
    analysis.showAnalysis();
    AnalysisWindow *window = analysis.analysisWindow();
    (void)QTest::qWaitForWindowExposed(window);
    const QString name = program.document().name();
    const QString settled = shownText(program.document().pedigree(), name);
    while (window->plainText() != settled)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(200);
    const long idleKiB = statusKiB("VmRSS");
    resetPeak();

    std::printf("pedigree: 62 names of %d characters (%.1f MB as a file); resident at start %ld MB, idle with "
                "the pedigree and the analysis open %ld MB\n",
                length, 62.0 * length / 1e6, startKiB / 1024, idleKiB / 1024);
    report("typing 40 keys into a short name (SireGP1), one every 50 ms:",
           type(main.slotBox(QStringLiteral("SireGP1")), window, program.document().pedigree(), name, 40, 50));
    report("typing 40 keys into a short name, one every 5 ms (keys faster than the figures):",
           type(main.slotBox(QStringLiteral("SireGP1")), window, program.document().pedigree(), name, 40, 5));
    report("typing 10 keys at the end of a 242,000-character name (DamGP2), one every 50 ms:",
           type(main.slotBox(QStringLiteral("DamGP2")), window, program.document().pedigree(), name, 10, 50));
    const long peakKiB = statusKiB("VmHWM");
    std::printf("peak resident while typing: %ld MB, %ld MB above idle (goal <= 200)\n", peakKiB / 1024,
                (peakKiB - idleKiB) / 1024);

    program.document().setModified(false);
    program.document().setSettingsChanged(false);
    main.hide();
    return 0;
}
