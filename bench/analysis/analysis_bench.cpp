// The breeding analysis of a worst-case pedigree (all 62 boxes filled from a
// small pool of names, five generations) against building the HTML page of
// the same pedigree. The analysis runs on every keystroke while its window
// or the highlighting is on, so it must stay within a few page builds.
// Prints microseconds per operation (median of several rounds) and ratios.
#include "BenchCommon.h"
#include "analysis/PedigreeAnalysis.h"
#include "export/PedigreePage.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Every box of five generations named from a pool of `pool` names, drawn
// with a fixed seed: the same dogs on both sides and within one, parents
// that disagree and links that would make dogs their own ancestors.
static MemoryPedigree poolPedigree(int pool, quint32 seed)
{
    MemoryPedigree record;
    record.setGenerations(5);
    record.setSlot(Slots::Header, QStringLiteral("Pedigree of <CHAMP>Ch. Brindlewick Rex</CHAMP>"));
    QRandomGenerator random(seed);
    for (const QString &name : Slots::recordOrder())
        if (name != Slots::Header)
            record.setSlot(name, QStringLiteral("<CHAMP>Ch. Brindlewick Kennel's Dog %1</CHAMP>")
                                     .arg(random.bounded(pool)));
    return record;
}

int main()
{
    const int rounds = 9;
    const int perRound = 50;
    qint64 sink = 0;

    const MemoryPedigree pagePedigree = poolPedigree(4, 1);
    const double page = medianMicros(rounds, perRound, [&] {
        sink += PedigreePage::fileBytes(
                    PedigreePage::build(pagePedigree, QDateTime::currentDateTime(), QLocale::system()))
                    .size();
    });
    std::printf("build and encode the page:            %9.1f us\n", page);

    double worst = 0;
    for (int pool : {2, 3, 4, 6, 8, 12, 16, 20, 24, 31}) {
        // Several draws per pool size; the slowest one counts.
        double slowest = 0;
        for (quint32 seed = 1; seed <= 12; ++seed) {
            const MemoryPedigree record = poolPedigree(pool, seed);
            slowest = std::max(slowest, medianMicros(rounds, perRound / 5, [&] {
                                   const PedigreeAnalysis::Result result = PedigreeAnalysis::analyse(record);
                                   sink += result.different + qint64(result.coi * 1000);
                               }));
        }
        std::printf("analysis, 62 boxes from %2d names:     %9.1f us  (ratio to page %5.2f)\n", pool, slowest,
                    slowest / page);
        worst = std::max(worst, slowest);
    }
    const MemoryPedigree highlighted = poolPedigree(4, 1);
    const double highlight = medianMicros(rounds, perRound, [&] {
        sink += PedigreeAnalysis::repeatedHighlights(highlighted).size();
    });
    std::printf("highlighting, 62 boxes from 4 names:  %9.1f us  (ratio to page %5.2f)\n", highlight,
                highlight / page);
    std::printf("ratio worst analysis / page:          %9.2f (must stay within 10)\n", worst / page);
    return sink != 0 && worst / page <= 10 ? 0 : 1;
}
