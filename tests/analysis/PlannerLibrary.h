#pragma once
// Small kennel libraries written as files, for the planner's and trial
// mating's tests.
#include "TestFiles.h"
#include "library/LibraryFiles.h"

#include "core/PedigreeRecord.h"
#include "files/PedigreeReading.h"
#include "library/Library.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

// One dog's file: its parents in the first column, and the details given
// ("Dog.Sex=Bitch", "SireP1.Registration=..."), one a line.
inline void writeDog(const QString &folder, const QString &dog, const QString &sire, const QString &dam,
                     const QStringList &details = {})
{
    QByteArray text = "[Other]\r\nHeader=" + dog.toUtf8() + "\r\nGenerations=5\r\n[Sire]\r\nSireP1=" + sire.toUtf8()
                      + "\r\n[Dam]\r\nDamP1=" + dam.toUtf8() + "\r\n";
    if (!details.isEmpty())
        text += "[Details]\r\n" + details.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    writeAll(QDir(folder).filePath(dog + QStringLiteral(".ped")), text);
}

// The folder's library, read with the program's reader.
inline std::shared_ptr<const Library::Snapshot> libraryOf(const QString &folder)
{
    return std::make_shared<const Library::Snapshot>(Library::index(
        folder, {}, [](const QString &path, MemoryPedigree &record, PedigreeDetails &details) {
            return PedigreeReading::readWithDetails(path, record, details);
        }));
}

// The library dog of a name; -1 when there is none.
inline int dogNamed(const Library::Snapshot &snapshot, const QString &name)
{
    return snapshot.tree.find(DogDetails::nameKey(name));
}
