#pragma once
// What the benchmark programs share: a median timer and the full pedigree
// they measure.
#include "core/PedigreeRecord.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// Microseconds per call of work: the median of `rounds` rounds of `perRound` calls.
inline double medianMicros(int rounds, int perRound, const std::function<void()> &work)
{
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perRound; ++i)
            work();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0 / perRound);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Five generations, every slot named with a long name, every fifth a champion.
inline void fillFullPedigree(PedigreeRecord &record, const QString &header)
{
    record.setSlot(Slots::Header, header);
    int n = 0;
    for (const QString &name : Slots::recordOrder()) {
        if (name == Slots::Header)
            continue;
        const QString dog = QStringLiteral("Brindlewick Kennel's Dog Number %1").arg(++n);
        record.setSlot(name, n % 5 == 0 ? QStringLiteral("<CHAMP>Ch. ") + dog + QStringLiteral("</CHAMP>") : dog);
    }
    record.setGenerations(5);
}
