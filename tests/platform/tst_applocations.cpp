// Where the settings file and the help page are found: beside the program
// when that can work, else in the platform's places.
#include "platform/AppLocations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestAppLocations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_config;

    static void touch(const QString &path)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QString programDir() const { return m_root.filePath(QStringLiteral("usr/bin")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_config = m_root.filePath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
    }
    void init() { QVERIFY(QDir().mkpath(programDir())); }
    void cleanup()
    {
        QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(m_root.filePath(QStringLiteral("usr"))).removeRecursively());
    }

    void settingsFile_data()
    {
        QTest::addColumn<QFile::Permissions>("folderPermissions");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("beside");
        const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QFile::Permissions groupWritable = QFile::ReadOwner | QFile::ExeOwner | QFile::WriteGroup;
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        QTest::newRow("writable folder") << writable << false << true;
        QTest::newRow("writable folder, file there") << writable << true << true;
        QTest::newRow("folder without write bits") << readOnly << false << false;
        QTest::newRow("folder without write bits, file there") << readOnly << true << true;
        if (geteuid() == 0)  // only root may write where just the group may
            QTest::newRow("only the group may write") << groupWritable << false << true;
    }
    void settingsFile()
    {
        QFETCH(QFile::Permissions, folderPermissions);
        QFETCH(bool, fileThere);
        QFETCH(bool, beside);
        const QString besidePath = programDir() + QStringLiteral("/brindlewick_settings.cfg");
        if (fileThere)
            touch(besidePath);
        QVERIFY(QFile::setPermissions(programDir(), folderPermissions));
        QCOMPARE(AppLocations::settingsFilePath(programDir(), QStringLiteral("brindlewick")),
                 beside ? besidePath : m_config + QStringLiteral("/brindlewick/brindlewick_settings.cfg"));
    }

    // The extension of the program's file name gives way, as beside the program.
    void settingsFileNamedAfterProgram()
    {
        QVERIFY(QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(AppLocations::settingsFilePath(programDir(), QStringLiteral("brindlewick.bin")),
                 m_config + QStringLiteral("/brindlewick/brindlewick_settings.cfg"));
        QCOMPARE(AppLocations::settingsFilePath(m_root.filePath(QStringLiteral("missing")), QStringLiteral("tool")),
                 m_config + QStringLiteral("/brindlewick/tool_settings.cfg"));
    }

    void helpPage_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        const QString beside = QStringLiteral("usr/bin/help/index.html");
        const QString shared = QStringLiteral("usr/share/brindlewick/help/index.html");
        QTest::newRow("beside the program") << QStringList{beside} << beside;
        QTest::newRow("both: beside wins") << QStringList{beside, shared} << beside;
        QTest::newRow("installed under share") << QStringList{shared} << shared;
        QTest::newRow("help folder beside without its page")
            << QStringList{QStringLiteral("usr/bin/help/other.html"), shared} << shared;
        QTest::newRow("neither: the place beside") << QStringList{} << beside;
        QTest::newRow("a folder named index.html is no page")
            << QStringList{QStringLiteral("usr/share/brindlewick/help/index.html/x")} << beside;
    }
    void helpPage()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        for (const QString &file : present)
            touch(m_root.filePath(file));
        QCOMPARE(AppLocations::helpPagePath(programDir()), m_root.filePath(expected));
        QCOMPARE(AppLocations::helpPagePath(programDir() + QLatin1Char('/')), m_root.filePath(expected));
    }
};

QTEST_GUILESS_MAIN(TestAppLocations)
#include "tst_applocations.moc"
