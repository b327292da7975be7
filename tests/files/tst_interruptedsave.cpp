// A save or export killed at any moment leaves the old file or the new one,
// never a mix and never an empty file. A child process saves in a loop and
// is killed at random moments; after each kill the files are checked.
#include "core/PedigreeRecord.h"
#include "export/PedigreePage.h"
#include "files/PedigreeFormat.h"
#include "platform/Clock.h"
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

// Two full five-generation pedigrees that differ in every slot.
static MemoryPedigree version(int which)
{
    MemoryPedigree record;
    for (const QString &name : Slots::recordOrder())
        record.setSlot(name, QStringLiteral("%1 %2 of the %3 litter").arg(name).arg(which).arg(which ? "spring" : "autumn"));
    return record;
}

static const QDateTime kWhen(QDate(2026, 12, 11), QTime(14, 29));

static QByteArray pedigreeBytes(int which)
{
    ProfileFile file = ProfileFile::fromBytes(QByteArray());
    PedigreeFormat::write(version(which), file);
    return file.content();
}

static QByteArray pageBytes(int which)
{
    return PedigreePage::fileBytes(PedigreePage::build(version(which), kWhen, QLocale::system()));
}

// The child: saves the two versions in turn, as fast as it can, until killed.
static int saveForever(const QString &pedigreePath, const QString &pagePath)
{
    Clock::setFixed(kWhen);
    const MemoryPedigree versions[] = {version(0), version(1)};
    for (int i = 0;; ++i) {
        ProfileFile file(pedigreePath);
        PedigreeFormat::write(versions[i % 2], file);
        (void)file.save();  // killed at any moment: only the files on disk are checked
        (void)PedigreePage::write(versions[i % 2], pagePath);
        if (i == 0) {
            std::puts("saved");  // both files exist from here on
            std::fflush(stdout);
        }
    }
}

class TestInterruptedSave : public QObject
{
    Q_OBJECT
private slots:
    void killedWhileSaving()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pedigree = dir.filePath("Rex.ped");
        const QString page = dir.filePath("Rex.html");
        const QByteArray peds[] = {pedigreeBytes(0), pedigreeBytes(1)};
        const QByteArray pages[] = {pageBytes(0), pageBytes(1)};
        QVERIFY(peds[0] != peds[1] && pages[0] != pages[1]);

        QRandomGenerator random(20261212);
        int kills = 0;
        for (int round = 0; round < 30; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--save-forever", pedigree, page});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(30000));
            QThread::msleep(random.bounded(40));
            child.kill();
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            ++kills;

            for (const auto &[path, wanted] : {std::pair{pedigree, peds}, std::pair{page, pages}}) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                QVERIFY2(bytes == wanted[0] || bytes == wanted[1],
                         qPrintable(QStringLiteral("%1 after kill %2 holds %3 bytes that are neither version")
                                        .arg(path).arg(kills).arg(bytes.size())));
            }
        }
    }
};

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--save-forever") {
        QCoreApplication app(argc, argv);
        return saveForever(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestInterruptedSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interruptedsave.moc"
