// Where the analysis window opens, on two offscreen screens at 150 % scaling
// (QT_SCALE_FACTOR): a 1366x768 laptop screen and a 1920x1080 one. Beside
// the main window where the screen has room, else over it without covering
// the box being typed in; as wide as its figures need; always inside the
// screen's available area with its buttons in view.
#include "TwoScreens.h"
#include "WindowFixture.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

using namespace Qt::StringLiterals;

static QDialog *analysisWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmAnalysis"_L1)
            return qobject_cast<QDialog *>(top);
    return nullptr;
}

static QScreen *screenNamed(const QString &name)
{
    for (QScreen *each : QGuiApplication::screens())
        if (each->name() == name)
            return each;
    return nullptr;
}

class TestAnalysisPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }
    void cleanup() { delete analysisWindow(); }

    void opensBesideOrOver_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("mainAt");  // where the main window stands
        QTest::addColumn<QString>("opens");   // right of it, left of it, over it
        QTest::newRow("room on the right") << u"desktop"_s << u"left edge"_s << u"right"_s;
        QTest::newRow("room on the left") << u"desktop"_s << u"right edge"_s << u"left"_s;
        QTest::newRow("no room: laptop 1366x768") << u"laptop"_s << u"centre"_s << u"over"_s;
    }

    // With no room beside the main window, the analysis opens over it but
    // leaves the box being typed in uncovered, wherever that box stands. It
    // is as wide as its figures need, up to the screen: every heading and
    // cell whole, the long common ancestor's name that arrives after it
    // opened too.
    void opensWideWithoutCoveringTheBox_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typedIn");
        QTest::newRow("laptop, the sire") << u"laptop"_s << u"SireP1"_s;
        QTest::newRow("laptop, the sire's side far out") << u"laptop"_s << u"SireGGGGP1"_s;
        QTest::newRow("laptop, the sire's side far out, low") << u"laptop"_s << u"SireGGGGP16"_s;
        QTest::newRow("desktop") << u"desktop"_s << u"SireGP2"_s;
    }
    void opensWideWithoutCoveringTheBox()
    {
        QFETCH(QString, screen);
        QFETCH(QString, typedIn);
        QScreen *on = screenNamed(screen);
        QVERIFY(on);
        const QRect available = on->availableGeometry();
        WindowFixture w;
        w->hide();
        w->placeOnScreen(on);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        const QString common = u"Int. Ch. Brackenhill Fenella of the Long Valley Kennels"_s;
        w.document().pedigree().setSlot(u"SireGP1"_s, common);
        w.document().pedigree().setSlot(u"DamGP1"_s, common);
        w.typeInto(typedIn, u"Rex"_s);
        QLineEdit *box = w.box(typedIn);
        QVERIFY(box->isVisible());
        QTRY_COMPARE(w->focusWidget(), box);
        const QRect typing(box->mapToGlobal(QPoint(0, 0)), box->size());

        w.key(Qt::Key_K, Qt::ControlModifier);
        QDialog *analysis = analysisWindow();
        QVERIFY(analysis);
        QVERIFY(QTest::qWaitForWindowExposed(analysis));
        auto *commonTable = named<QTableWidget>(analysis, u"tblCommon"_s);
        QTRY_COMPARE(commonTable->rowCount(), 1);
        QTRY_VERIFY(available.contains(analysis->frameGeometry()));
        const QRect placed = analysis->frameGeometry();
        QVERIFY(!placed.intersects(typing));
        const auto allInView = [analysis] {
            for (const char *name : {"tblCommon", "tblRepeated"}) {
                auto *table = named<QTableWidget>(analysis, QLatin1String(name));
                QHeaderView *header = table->horizontalHeader();
                int total = 0;
                for (int c = 0; c < table->columnCount(); ++c) {
                    if (header->sectionSize(c) < header->sectionSizeHint(c))
                        return false;
                    total += header->sectionSize(c);
                }
                if (total > table->viewport()->width())
                    return false;
            }
            return true;
        };
        // Every column whole and in view, unless the screen is too narrow.
        const bool wholeWidth = analysis->frameGeometry().width() >= available.width();
        if (!wholeWidth)
            QTRY_VERIFY(allInView());
        if (screen == "desktop"_L1)
            QVERIFY(!wholeWidth);
    }
    void opensBesideOrOver()
    {
        QFETCH(QString, screen);
        QFETCH(QString, mainAt);
        QFETCH(QString, opens);
        QScreen *on = screenNamed(screen);
        QVERIFY(on);
        const QRect available = on->availableGeometry();
        WindowFixture w;
        w->hide();
        w->placeOnScreen(on);
        if (mainAt == "left edge"_L1)
            w->move(available.topLeft());
        else if (mainAt == "right edge"_L1)
            w->move(available.right() + 1 - w->frameGeometry().width(), available.top());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        const QRect main = w->frameGeometry();

        w.key(Qt::Key_K, Qt::ControlModifier);
        QDialog *analysis = analysisWindow();
        QVERIFY(analysis);
        QVERIFY(QTest::qWaitForWindowExposed(analysis));
        const QRect placed = analysis->frameGeometry();
        QCOMPARE(analysis->screen(), on);
        QVERIFY(available.contains(placed));
        if (opens == "right"_L1) {
            QVERIFY(placed.left() > main.right());
            QCOMPARE(placed.top(), main.top());
        } else if (opens == "left"_L1) {
            QVERIFY(placed.right() < main.left());
            QCOMPARE(placed.top(), main.top());
        } else {
            QVERIFY(placed.intersects(main));
            QVERIFY(placed.height() < 560);  // shorter than designed: the screen is
        }
        for (const char *name : {"cmdCopy", "cmdClose"}) {
            auto *button = named<QPushButton>(analysis, QLatin1String(name));
            QVERIFY(button->isVisible());
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(available.contains(onScreen), name);
            QVERIFY2(placed.contains(onScreen), name);
        }
        // The figures scroll rather than being squeezed below what they need.
        auto *scroll = named<QScrollArea>(analysis, u"scrAnalysis"_s);
        QVERIFY(scroll->widget()->height() >= scroll->widget()->minimumSizeHint().height());
    }
};

int main(int argc, char *argv[])
{
    return runOnTwoScreens<TestAnalysisPlacement>(argc, argv);
}

#include "tst_analysisplacement.moc"
