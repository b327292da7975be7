#pragma once
// Pedigree files for the library's tests, written as the program writes them.
#include "TestFiles.h"

#include "core/PedigreeRecord.h"
#include "files/PedigreeReading.h"
#include "library/LibraryIndex.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

// Points the library's cache (XDG_CACHE_HOME) at the test's own folder, so
// that no test reads another's cache or the user's; false when the folder
// could not be made (an empty XDG_CACHE_HOME would mean ~/.cache).
[[nodiscard]] inline bool usePrivateCache(const QTemporaryDir &folder)
{
    if (!folder.isValid())
        return false;
    qputenv("XDG_CACHE_HOME", folder.path().toUtf8());
    return true;
}

// One file: the header, the named boxes (slot, text), and registrations
// ("Dog" for the own dog, else a slot name).
struct PedContent {
    QString header;
    QList<QPair<QString, QString>> boxes;
    QList<QPair<QString, QString>> registrations;
    QString ownName;  // Dog.Name; empty: none
};

inline QByteArray pedText(const PedContent &content)
{
    QByteArray text = "[Other]\r\nHeader=" + content.header.toUtf8() + "\r\nGenerations=5\r\n";
    for (const QString &side : {QStringLiteral("Sire"), QStringLiteral("Dam")}) {
        text += "[" + side.toUtf8() + "]\r\n";
        for (const QString &slot : Slots::sideNames(side)) {
            QString value;
            for (const auto &box : content.boxes)
                if (box.first == slot)
                    value = box.second;
            text += slot.toUtf8() + "=" + value.toUtf8() + "\r\n";
        }
    }
    QByteArray details;
    if (!content.ownName.isEmpty())
        details += "Dog.Name=" + content.ownName.toUtf8() + "\r\n";
    for (const auto &reg : content.registrations) {
        if (reg.first != QLatin1String("Dog"))
            for (const auto &box : content.boxes)
                if (box.first == reg.first)
                    details += reg.first.toUtf8() + ".Name=" + box.second.toUtf8() + "\r\n";
        details += reg.first.toUtf8() + ".Registration=" + reg.second.toUtf8() + "\r\n";
    }
    if (!details.isEmpty())
        text += "[Details]\r\n" + details;
    // UTF-8 with its mark, so that any letter survives.
    return "\xEF\xBB\xBF" + text;
}

// Writes the file and sets its modification time (ms since the epoch; 0
// leaves it).
inline void writePed(const QString &path, const PedContent &content, qint64 modified = 0)
{
    writeAll(path, pedText(content));
    if (modified > 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(modified), QFileDevice::FileModificationTime));
    }
}

inline LibraryIndex::ReadPedigree normalReader()
{
    return [](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
        return PedigreeReading::readWithDetails(path, record, details);
    };
}
