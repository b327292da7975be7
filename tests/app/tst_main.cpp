// The brindlewick program itself: --help and --version print and exit 0
// without a display.
#include "platform/CommandLine.h"
#include "platform/Version.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// Starts the built program as a child process for each row and checks what it prints and how it
// exits.
class TestMain : public QObject
{
    Q_OBJECT
private slots:
    void printsWithoutADisplay_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("printed");
        QTest::newRow("--help") << u"--help"_s << CommandLine::usageText();
        // Adjacent literals join at compile time, so the expected text is the product name, the
        // version macro and one newline.
        QTest::newRow("--version") << u"--version"_s << u"Brindlewick " BRINDLEWICK_VERSION "\n"_s;
    }
    void printsWithoutADisplay()
    {
        QFETCH(QString, argument);
        QFETCH(QString, printed);
        // Both display variables are removed and the xcb platform is forced, so a run that tried
        // to open a window would fail instead of printing.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);  // would need a display
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(BRINDLEWICK_EXE), {argument});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), printed);
        QCOMPARE(program.readAllStandardError(), QByteArray());
    }
};

// The test runner itself needs no display.
QTEST_GUILESS_MAIN(TestMain)
#include "tst_main.moc"
