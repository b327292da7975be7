// A print module that cannot be loaded: Print's error box names each file
// tried and why it failed, or, with none there, the folders looked in. In a
// program of its own, since a module once loaded stays loaded.
#include "TestFiles.h"
#include "WindowFixture.h"
#include "print/CertificatePrint.h"

#include <QLibraryInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TestPrintModule : public QObject
{
    Q_OBJECT

    // The bytes of one of Qt's image format plugins; empty when there is none.
    static QByteArray anotherPlugin()
    {
        const QDir formats(QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/imageformats"_s);
        const QStringList plugins = formats.entryList({u"*.so"_s, u"*.dll"_s, u"*.dylib"_s}, QDir::Files);
        return plugins.isEmpty() ? QByteArray() : readAll(formats.filePath(plugins.constFirst()));
    }

private slots:
    void moduleThatCannotBeLoaded_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("empty file") << true << QByteArray();
        QTest::newRow("text file") << true << QByteArray("not a module\n");
        QTest::newRow("another word size's code") << true << QByteArray("\x7f" "ELF", 4) + QByteArray(60, '\0');
        // A plugin, but of another kind: the loader itself gives no reason.
        QTest::newRow("another Qt plugin") << true << anotherPlugin();
    }
    void moduleThatCannotBeLoaded()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString module = folder.filePath(QStringLiteral(BRINDLEWICK_PRINT_MODULE_FILE));
        if (present && content.isEmpty() && QByteArray(QTest::currentDataTag()) == "another Qt plugin")
            QSKIP("Qt's image format plugins are not installed");
        if (present)
            writeAll(module, content);
        // The only folder of Qt's plugin paths; the program's own folders hold no module.
        const QStringList paths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({folder.path()});

        WindowFixture w;
        MessageBox::setNextAnswer(MessageBox::Ok);
        w.box(u"SireP1"_s)->setFocus();
        w.key(Qt::Key_P, Qt::ControlModifier);
        QCoreApplication::setLibraryPaths(paths);
        QVERIFY(!PrintDialog::moduleLoaded());
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown().constFirst().text;
        QVERIFY2(!text.contains(u"Unknown error"_s), qPrintable(text));
        if (present) {
            // The file tried, then why it failed.
            const QString tried = QDir::toNativeSeparators(module) + u": "_s;
            QVERIFY2(text.contains(tried), qPrintable(text));
            QVERIFY2(text.section(tried, 1).trimmed().size() > 5, qPrintable(text));
        } else {
            QVERIFY2(text.contains(u"It was not found in:"_s), qPrintable(text));
            QVERIFY2(text.contains(QDir::toNativeSeparators(folder.path())), qPrintable(text));
            QVERIFY2(text.contains(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())),
                     qPrintable(text));
        }
    }
};

QTEST_MAIN(TestPrintModule)
#include "tst_printmodule.moc"
