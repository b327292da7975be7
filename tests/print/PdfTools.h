#pragma once
// Reading written PDF files back with the poppler tools, and a sample
// pedigree with long names and champions, for the certificate tests.
#include "core/PedigreeRecord.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#define REQUIRE_POPPLER()                                                                                     \
    do {                                                                                                      \
        for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"})                                         \
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())                                \
                QSKIP("needs the poppler tools (Debian package poppler-utils): pdfinfo, pdftotext, pdftoppm"); \
    } while (false)

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Key:   value" lines of pdfinfo.
inline QString info(const QString &pdf, const QString &key)
{
    const QString out = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(out).captured(1).trimmed();
}

// The page's text as pdftotext -raw reads it.
inline QString pdfText(const QString &pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
}

// pdfinfo's "Page size", e.g. "842 x 595 pts (A4)": the size rounded to whole
// points and the paper's name.
inline QString pageSize(const QString &pdf)
{
    const QRegularExpression size(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts \\((\\w+)\\)$"));
    const QRegularExpressionMatch match = size.match(info(pdf, QStringLiteral("Page size")));
    if (!match.hasMatch())
        return info(pdf, QStringLiteral("Page size"));
    return QStringLiteral("%1 x %2 %3")
        .arg(qRound(match.captured(1).toDouble()))
        .arg(qRound(match.captured(2).toDouble()))
        .arg(match.captured(3));
}

inline QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

// Every slot named, some names long enough to be wrapped, some champions.
inline MemoryPedigree samplePedigree(int generations)
{
    MemoryPedigree record;
    record.setGenerations(generations);
    record.setSlot(Slots::Header, QStringLiteral("Pedigree of <CHAMP>Ch. Rex</CHAMP> of Oak Hill"));
    int n = 0;
    for (const QString &slot : Slots::recordOrder()) {
        if (slot == Slots::Header)
            continue;
        ++n;
        QString name = n % 4 == 0 ? QStringLiteral("Brindlewick Highland Thunderstorm of Ravenscourt Kennels %1")
                                        .arg(n)
                                  : QStringLiteral("Dog %1 of Elm Hill").arg(n);
        if (n % 7 == 0)
            name = QStringLiteral("<CHAMP>Ch. ") + name + QStringLiteral("</CHAMP>");
        record.setSlot(slot, name);
    }
    return record;
}
