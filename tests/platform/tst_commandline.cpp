/*
 * Checks CommandLine::parse and printedText. parse must derive one request kind and path from the
 * arguments after the program name, deciding from the first of them, or from the second after
 * "--". It must give the same result whether the list is a QStringList or comes from main()'s argc
 * and argv through fromArgv. printedText gives text only for the usage and version requests.
 */
#include "platform/CommandLine.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");  // after the program's name
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        using R = CommandLine::Request;
        QTest::newRow("nothing") << QStringList() << int(R::Nothing) << QString();
        // An empty first argument counts as no argument at all.
        QTest::newRow("empty argument") << QStringList{QString()} << int(R::Nothing) << QString();
        QTest::newRow("a pedigree") << QStringList{u"Rex.ped"_s} << int(R::OpenPedigree) << u"Rex.ped"_s;
        // Only the first argument decides; "--help" after a path is neither an option nor a second
        // path.
        QTest::newRow("later arguments ignored") << QStringList{u"Rex.ped"_s, u"--help"_s} << int(R::OpenPedigree) << u"Rex.ped"_s;
        QTest::newRow("help") << QStringList{u"--help"_s} << int(R::Usage) << QString();
        QTest::newRow("help, more after it") << QStringList{u"--help"_s, u"Rex.ped"_s} << int(R::Usage) << QString();
        QTest::newRow("version") << QStringList{u"--version"_s} << int(R::Version) << QString();
        QTest::newRow("option only as first") << QStringList{u"Rex.ped"_s, u"--version"_s} << int(R::OpenPedigree)
                                              << u"Rex.ped"_s;
        // Options match exactly and case-sensitively; anything else, "-h" and "--version=2"
        // included, is taken as a pedigree path.
        QTest::newRow("not exactly an option") << QStringList{u"--Help"_s} << int(R::OpenPedigree) << u"--Help"_s;
        QTest::newRow("short form is a path") << QStringList{u"-h"_s} << int(R::OpenPedigree) << u"-h"_s;
        QTest::newRow("option with a value is a path") << QStringList{u"--version=2"_s} << int(R::OpenPedigree)
                                                       << u"--version=2"_s;
        QTest::newRow("dash name") << QStringList{u"-Rex.ped"_s} << int(R::OpenPedigree) << u"-Rex.ped"_s;
        // "--" ends option handling: the argument after it is the path, even when it looks like an
        // option or is "--" again.
        QTest::newRow("double dash, then path") << QStringList{u"--"_s, u"--help"_s} << int(R::OpenPedigree) << u"--help"_s;
        QTest::newRow("double dash, then double dash") << QStringList{u"--"_s, u"--"_s} << int(R::OpenPedigree) << u"--"_s;
        // With nothing after "--" there is no path, so nothing is requested.
        QTest::newRow("double dash alone") << QStringList{u"--"_s} << int(R::Nothing) << QString();
        QTest::newRow("path with spaces") << QStringList{u"My Dogs/Rex Rover.ped"_s} << int(R::OpenPedigree)
                                          << u"My Dogs/Rex Rover.ped"_s;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, kind);
        QFETCH(QString, path);
        // parse expects the program name at index 0, so it is put in front here.
        const CommandLine::Request request = CommandLine::parse(QStringList{u"brindlewick"_s} + arguments);
        QCOMPARE(int(request.kind), kind);
        QCOMPARE(request.path, path);

        // The same from main()'s own arguments.
        QList<QByteArray> bytes{"brindlewick"};
        // Each argument becomes local 8-bit bytes, as main() would receive it; the bytes list must
        // outlive argv, whose pointers point into it.
        for (const QString &argument : arguments)
            bytes << argument.toLocal8Bit();
        QList<const char *> argv;
        for (const QByteArray &b : bytes)
            argv << b.constData();
        const CommandLine::Request fromArgv
                = CommandLine::parse(CommandLine::fromArgv(int(argv.size()), argv.constData()));
        QCOMPARE(int(fromArgv.kind), kind);
        QCOMPARE(fromArgv.path, path);
    }

    void printedText()
    {
        using R = CommandLine::Request;
        QCOMPARE(CommandLine::printedText({R::Version, QString()}), QStringLiteral("Brindlewick 4.0.0\n"));
        const QString usage = CommandLine::printedText({R::Usage, QString()});
        QVERIFY(usage.startsWith(QStringLiteral("Usage: brindlewick [PEDIGREE]\n")));
        for (const char *option : {"--help", "--version", "-- PEDIGREE"})
            QVERIFY2(usage.contains(QLatin1String(option)), option);
        QVERIFY(usage.endsWith(QLatin1Char('\n')));
        QVERIFY(CommandLine::printedText({R::OpenPedigree, QStringLiteral("Rex.ped")}).isEmpty());
        // Requests to open a pedigree or to do nothing give empty text.
        QVERIFY(CommandLine::printedText({R::Nothing, QString()}).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
