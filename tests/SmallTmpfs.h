#pragma once
// A really full file system for tests: a small tmpfs mounted on a scratch
// folder, and a file that fills it. Mounting needs root; where it is refused
// the test skips with the reason.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

class SmallTmpfs
{
public:
    ~SmallTmpfs() { unmount(); }

    // Mounts a tmpfs of this size ("64k"); empty when mounted, else why not.
    QString mount(const QByteArray &size = QByteArrayLiteral("64k"))
    {
        const QByteArray options = "size=" + size;
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", 0, options.constData()) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        m_mounted = true;
        return QString();
    }
    void unmount()
    {
        if (m_mounted)
            QVERIFY2(::umount2(QFile::encodeName(m_mountPoint.path()).constData(), 0) == 0, std::strerror(errno));
        m_mounted = false;
    }
    QString path() const { return m_mountPoint.path(); }

    // Fills the file system holding dir, then frees one page when asked, so
    // the next write gets that far and no further.
    static void fill(const QString &dir, bool onePageFree)
    {
        QFile file(dir + QStringLiteral("/fill"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, '\0');
        while (file.write(page) == page.size()) {
        }
        while (file.write(page.left(1)) == 1) {
        }
        if (onePageFree)
            QVERIFY(file.resize(file.size() - 4096));
    }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
};
