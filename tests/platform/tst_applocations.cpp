// Where the settings file and the help page are found: for an installed
// program in the user's own places, else beside the program when that can
// work.
#include "platform/AppLocations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Every test works inside one temporary root holding usr/bin as the program folder, a config
// folder for XDG_CONFIG_HOME and a home folder for HOME. The environment points there, so
// AppLocations never looks at the real user's places.
class TestAppLocations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Absolute path set as XDG_CONFIG_HOME before each test; settingsFile rows may replace it with
    // a relative or empty value.
    QString m_config;  // $XDG_CONFIG_HOME
    // Set as HOME for the whole run; the expected place is ~/.config under it when XDG_CONFIG_HOME
    // is not absolute.
    QString m_home;    // $HOME

    // Creates any missing parent folders first, then opens the file for writing, which leaves an
    // empty file at the path.
    static void touch(const QString &path)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Its write bits are changed per row to stand for who runs the program.
    QString programDir() const { return m_root.filePath(QStringLiteral("usr/bin")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_config = m_root.filePath(QStringLiteral("config"));
        m_home = m_root.filePath(QStringLiteral("home"));
        // Set once, before any AppLocations call, so the ~/.config fallback lands inside the
        // temporary root.
        qputenv("HOME", QFile::encodeName(m_home));
    }
    void init()
    {
        QVERIFY(QDir().mkpath(programDir()));
        // Reset before each test because settingsFile rows overwrite it with relative or empty
        // values.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
    }
    void cleanup()
    {
        // Write bits come back first: entries cannot be deleted from a folder that lacks them, so
        // removal would fail after a read-only row.
        QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Removing usr drops the share folder, the program folder and anything beside it, so each
        // row starts with none of them.
        QVERIFY(QDir(m_root.filePath(QStringLiteral("usr"))).removeRecursively());
    }

    // The rule as a table. "installed": <program folder>/../share/brindlewick
    // exists, as the package and an install make it. The program folder's
    // write bits stand for who runs it: root may write /usr/bin, a user may not.
    void settingsFile_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QFile::Permissions>("folderPermissions");
        QTest::addColumn<QString>("besideThere");  // "" nothing, "file" or "folder" at the place beside
        QTest::addColumn<QByteArray>("xdgConfigHome");  // "=" the scratch config folder
        QTest::addColumn<QString>("expected");     // "beside", "config" or "home" (~/.config)
        QTest::addColumn<bool>("carryOver");       // the file beside is read while the own one is missing
        const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // The owner lacks the write bit while the group has it.
        const QFile::Permissions groupWritable = QFile::ReadOwner | QFile::ExeOwner | QFile::WriteGroup;
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        const QByteArray config = "=";
        QTest::newRow("build tree") << false << writable << "" << config << "beside" << false;
        QTest::newRow("build tree, file there") << false << writable << "file" << config << "beside" << false;
        QTest::newRow("portable folder without write bits") << false << readOnly << "" << config << "config" << false;
        QTest::newRow("portable folder without write bits, file there")
            << false << readOnly << "file" << config << "beside" << false;
        // For the owning user the group bit grants nothing, so "beside" holds only for root.
        if (geteuid() == 0)  // only root may write where just the group may
            QTest::newRow("portable folder only the group may write")
                << false << groupWritable << "" << config << "beside" << false;
        QTest::newRow("/usr layout run by root") << true << writable << "" << config << "config" << false;
        QTest::newRow("/usr layout run by a user") << true << readOnly << "" << config << "config" << false;
        // Installed layouts never use the file beside, even when root could write there; they only
        // report it as carryOver.
        QTest::newRow("/usr layout run by root, file beside to carry over")
            << true << writable << "file" << config << "config" << true;
        QTest::newRow("/usr layout run by a user, file beside to carry over")
            << true << readOnly << "file" << config << "config" << true;
        // A folder at the beside path is not carried over; carryOver needs a regular file.
        QTest::newRow("/usr layout, a folder beside is no file")
            << true << writable << "folder" << config << "config" << false;
        // XDG_CONFIG_HOME values that are not absolute, such as "config" or "./config", are
        // ignored in favour of ~/.config under HOME.
        QTest::newRow("/usr layout, relative XDG_CONFIG_HOME")
            << true << writable << "" << QByteArray("config") << "home" << false;
        QTest::newRow("portable folder, relative XDG_CONFIG_HOME")
            << false << readOnly << "" << QByteArray("./config") << "home" << false;
        // Set to empty rather than unset, it falls back the same way.
        QTest::newRow("/usr layout, empty XDG_CONFIG_HOME") << true << writable << "" << QByteArray() << "home" << false;
    }
    void settingsFile()
    {
        QFETCH(bool, installed);
        QFETCH(QFile::Permissions, folderPermissions);
        QFETCH(QString, besideThere);
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, expected);
        QFETCH(bool, carryOver);
        if (installed)
            QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("usr/share/brindlewick"))));
        const QString besidePath = programDir() + QStringLiteral("/brindlewick_settings.cfg");
        if (besideThere == QLatin1String("file"))
            touch(besidePath);
        else if (besideThere == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(besidePath));
        // The marker "=" stands for the scratch config folder's absolute path; any other value,
        // even an empty one, is set as it is.
        qputenv("XDG_CONFIG_HOME", xdgConfigHome == "=" ? QFile::encodeName(m_config) : xdgConfigHome);
        // Permissions are set last, after the file or folder beside has been made, since a folder
        // without write bits would refuse new entries.
        QVERIFY(QFile::setPermissions(programDir(), folderPermissions));

        // The per-user file sits under ~/.config when the row expects "home", else under the
        // scratch config folder, in a subfolder named after the program.
        const QString own = (expected == QLatin1String("home") ? m_home + QStringLiteral("/.config") : m_config)
                            + QStringLiteral("/brindlewick/brindlewick_settings.cfg");
        const AppLocations::SettingsFiles files =
            AppLocations::settingsFiles(programDir(), QStringLiteral("brindlewick"));
        // Only rows expecting "beside" use the file in the program folder; all others use the
        // per-user file.
        QCOMPARE(files.path, expected == QLatin1String("beside") ? besidePath : own);
        QCOMPARE(files.carryOver, carryOver ? besidePath : QString());
        // configFolder must agree with the folder settingsFiles chose, the home fallback included.
        QCOMPARE(AppLocations::configFolder() + QStringLiteral("/brindlewick/brindlewick_settings.cfg"), own);
    }

    // The extension of the program's file name gives way, as beside the program.
    void settingsFileNamedAfterProgram()
    {
        // With the program folder not writable and no share folder, the file goes to the config
        // folder, and ".bin" is dropped to give brindlewick_settings.cfg.
        QVERIFY(QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(AppLocations::settingsFiles(programDir(), QStringLiteral("brindlewick.bin")).path,
                 m_config + QStringLiteral("/brindlewick/brindlewick_settings.cfg"));
        // A program folder that does not exist also leads to the config folder, with the file
        // named after "tool".
        QCOMPARE(AppLocations::settingsFiles(m_root.filePath(QStringLiteral("missing")), QStringLiteral("tool")).path,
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
        // A help folder beside the program without its index.html does not count, so the shared
        // page is taken.
        QTest::newRow("help folder beside without its page")
            << QStringList{QStringLiteral("usr/bin/help/other.html"), shared} << shared;
        // When no page exists anywhere, the path beside the program is still returned rather than
        // an empty string.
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
        // A trailing slash on the program folder must give the identical path, with no doubled
        // separator.
        QCOMPARE(AppLocations::helpPagePath(programDir() + QLatin1Char('/')), m_root.filePath(expected));
    }
};

QTEST_GUILESS_MAIN(TestAppLocations)
#include "tst_applocations.moc"
