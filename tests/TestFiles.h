#pragma once
// Whole-file reads and writes for tests.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The file's bytes, or "<unreadable>" when it cannot be opened.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Makes a write to path fail in one of the ways users meet, for anyone (root
// ignores permission bits, so the program checks them itself):
//   "readonly"   the file holds `existing` and has no write permission bit;
//   "nofolder"   path is moved into a folder that does not exist;
//   "directory"  a directory stands where the file should be.
inline void makeUnwritable(QString &path, const QString &how, const QByteArray &existing)
{
    if (how == QLatin1String("readonly")) {
        writeAll(path, existing);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (how == QLatin1String("nofolder")) {
        const QFileInfo info(path);
        path = info.path() + QStringLiteral("/missing/") + info.fileName();
    } else {
        QVERIFY(QDir().mkpath(path));
    }
}
