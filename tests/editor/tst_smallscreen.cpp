// The window on real (virtual) screens: two offscreen screens, a 1366x768
// laptop screen and a 1920x1080 one, at 150 % scaling (QT_SCALE_FACTOR). The
// window opens centred on the screen holding the pointer, and where that
// screen is too small it takes the available area and its content scrolls.
#include "TwoScreens.h"
#include "WindowFixture.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

class TestSmallScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void opensOnThePointersScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("laptop 1366x768") << u"laptop"_s << true;
        QTest::newRow("desktop 1920x1080") << u"desktop"_s << false;
    }
    void opensOnThePointersScreen()
    {
        QFETCH(QString, screen);
        QFETCH(bool, scrolls);
        QScreen *on = nullptr;
        for (QScreen *each : QGuiApplication::screens())
            if (each->name() == screen)
                on = each;
        QVERIFY(on);
        WindowFixture w;
        w->hide();
        w->placeOnScreen(on);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        const QRect available = on->availableGeometry();
        QCOMPARE(w->screen(), on);
        QVERIFY(available.contains(w->frameGeometry()));
        QVERIFY((w->frameGeometry().center() - available.center()).manhattanLength() <= 2);
        auto *scroll = w.widget<QScrollArea>(u"scrMain"_s);
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
        if (scrolls) {
            QCOMPARE(w->frameGeometry().height(), available.height());
        } else {
            QCOMPARE(w->height(), w->maximumHeight());
            QCOMPARE(scroll->viewport()->size(), QSize(574, 501));
        }
    }

    // Shown as main() shows it: on the screen that holds the pointer.
    void followsThePointer()
    {
        WindowFixture w;
        QCOMPARE(w->screen(), QGuiApplication::screenAt(QCursor::pos()));
        QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
    }
};

int main(int argc, char *argv[])
{
    return runOnTwoScreens<TestSmallScreen>(argc, argv);
}

#include "tst_smallscreen.moc"
