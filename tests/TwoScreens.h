#pragma once
// Runs a test class on two offscreen screens at 150 % scaling
// (QT_SCALE_FACTOR): "laptop", 1366x768, left of "desktop", 1920x1080.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

template <class Test>
int runOnTwoScreens(int argc, char *argv[])
{
    // The screens must be set before the application starts.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "desktop", "x": 1366, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
