// Run by check_package.cmake from the bin folder of an unpacked package, whose
// folder is not writable: the settings go to the configuration folder, and F1
// finds the installed help page. Each function is started on its own, so that
// reading the settings back is a fresh start of the program. Print finds the
// installed print module.
#include "WindowFixture.h"
#include "app/Settings.h"
#include "print/CertificatePrint.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

class TestInstalled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("BRINDLEWICK_PACKAGE_ROOT"))
            QSKIP("run by check_package.cmake from an unpacked package");
    }

    void settingsWritten()
    {
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                 + QStringLiteral("/brindlewick/tst_installed_settings.cfg");
        QCOMPARE(settingsFilePath(), expected);
        QVERIFY(!QFile::exists(expected));
        WindowFixture w;
        w.key(Qt::Key_3, Qt::ControlModifier);
        QVERIFY(w->close());
        QCOMPARE(MessageBox::shown().size(), 0);
        QVERIFY(QFile::exists(expected));
    }

    void settingsReadBack()
    {
        WindowFixture w;
        QCOMPARE(w->generationCount(), 3);
    }

    void helpPage()
    {
        DesktopOpener::record();
        WindowFixture w;
        w.key(Qt::Key_F1);
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(DesktopOpener::opened(),
                 QList<QUrl>{QUrl::fromLocalFile(qEnvironmentVariable("BRINDLEWICK_PACKAGE_ROOT")
                                                 + QStringLiteral("/usr/share/brindlewick/help/index.html"))});
        DesktopOpener::stopRecording();
    }

    void printModule()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        WindowFixture w;
        PrintDialog::setNextPrinterOutput(pdf);
        w.key(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(MessageBox::shown().size(), 0);
        QVERIFY(PrintDialog::moduleLoaded());
        QVERIFY(QFile(pdf).size() > 0);
    }
};

QTEST_MAIN(TestInstalled)
#include "tst_installed.moc"
