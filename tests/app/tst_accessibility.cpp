// The program as a screen reader and a keyboard-only user meet it: the
// accessible names and descriptions of the boxes and the other controls,
// what is read out when it changes, every dialog walked with keys only, and
// colours that stay readable under a high-contrast palette.
#include "WindowFixture.h"
#include "about/AboutDialog.h"
#include "analysis/TrialMatingDialog.h"
#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSet>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>

static QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

static QString accessibleText(QObject *object, QAccessible::Text which)
{
    return accessible(object)->text(which);
}

static QDialog *topLevel(const QString &objectName)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == objectName)
            return qobject_cast<QDialog *>(top);
    return nullptr;
}

// The widgets Tab visits from `start` until the focus comes back to it.
static QList<QWidget *> tabWalk(QWidget *start)
{
    QList<QWidget *> visited{start};
    start->setFocus(Qt::TabFocusReason);
    for (int presses = 0; presses < 100; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == start)
            return visited;
        if (!now || visited.contains(now))
            break;
        visited << now;
    }
    qWarning("Tab did not come back to %s", qPrintable(start->objectName()));
    return {};
}

// Where a widget is read in its window: by its place, or a scroll area's
// content by the area's place and then its place in the content, whatever
// the area is scrolled to.
static std::array<int, 4> readingPlace(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (const auto *area = qobject_cast<const QScrollArea *>(w)) {
            const QPoint areaAt = area->mapTo(area->window(), QPoint());
            const QPoint inContent = widget->mapTo(area->widget(), QPoint());
            return {areaAt.y(), areaAt.x(), inContent.y(), inContent.x()};
        }
    const QPoint at = widget->mapTo(widget->window(), QPoint());
    return {at.y(), at.x(), 0, 0};
}

// True when every widget is read after the one before.
static bool inReadingOrder(const QList<QWidget *> &widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        if (readingPlace(widgets.at(i)) < readingPlace(widgets.at(i - 1)))
            return false;
    return true;
}

static QStringList objectNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *widget : widgets)
        names << widget->objectName();
    return names;
}

// A high-contrast palette: light text on black, or black on white.
static QPalette highContrast(bool dark)
{
    const QColor ground = dark ? Qt::black : Qt::white;
    const QColor ink = dark ? Qt::white : Qt::black;
    QPalette palette(ink, ground);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        palette.setColor(role, ground);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, ink);
    palette.setColor(QPalette::Highlight, dark ? QColor(Qt::cyan) : QColor(Qt::darkBlue));
    palette.setColor(QPalette::HighlightedText, ground);
    return palette;
}

// Accessibility events, as the platform's bridge would receive them.
static QList<std::pair<QAccessible::Event, QObject *>> s_events;
static void recordEvent(QAccessibleEvent *event)
{
    s_events.append({event->type(), event->object()});
}
static int valueChangesOf(const QObject *object)
{
    return int(std::count_if(s_events.cbegin(), s_events.cend(), [object](const auto &event) {
        return event.first == QAccessible::ValueChanged && event.second == object;
    }));
}

class TestAccessibility : public QObject
{
    Q_OBJECT

    QPalette m_palette;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_palette = QApplication::palette();
    }
    void cleanup()
    {
        QApplication::setPalette(m_palette);
        for (const char *name : {"frmAnalysis", "frmTrialMating"})
            delete topLevel(QLatin1String(name));
        QFile::remove(settingsFilePath());
    }

    // Every box has its own name, kept while its generation is out of use.
    void boxNamesAreUniqueAndKept()
    {
        WindowFixture w;
        QSet<QString> names;
        for (const QString &slot : Slots::recordOrder()) {
            const QString name = accessibleText(w.box(slot), QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(slot));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
        }
        QCOMPARE(names.size(), 63);
        QCOMPARE(accessibleText(w.box("txtHeader"), QAccessible::Name), QStringLiteral("Header"));
        QCOMPARE(accessibleText(w.box("SireGP2"), QAccessible::Name), QStringLiteral("Sire side, Grand Parents 2"));
        QCOMPARE(accessibleText(w.box("DamGGGP5"), QAccessible::Name), QStringLiteral("Dam side, GGG Parents 5"));
        // The names say what the window shows above each column.
        for (int g = 1; g <= Slots::kGenerations; ++g)
            QVERIFY(accessibleText(w.box(Slots::name("Dam", g, 1)), QAccessible::Name)
                        .contains(w.widget<QLabel>("lblDam" + Slots::generationLabel(g))->text()));

        w.key(Qt::Key_3, Qt::ControlModifier);
        QVERIFY(!w.box("SireGGGGP7")->isEnabled());
        QCOMPARE(accessibleText(w.box("SireGGGGP7"), QAccessible::Name), QStringLiteral("Sire side, GGGG Parents 7"));
        QCOMPARE(accessibleText(w.box("SireGGGGP7"), QAccessible::Description),
                 QStringLiteral("the sire's sire's dam's dam's sire"));
    }

    // Assistive tools list the hidden side's boxes too: the Dam side is built
    // as soon as they become active, and stays hidden.
    void hiddenSideListedForAssistiveTools()
    {
        WindowFixture w;
        QVERIFY(!w->findChild<QLineEdit *>("DamP1"));
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QTRY_VERIFY(w->findChild<QLineEdit *>("DamGGGP5"));
        QCOMPARE(accessibleText(w->findChild<QLineEdit *>("DamGGGP5"), QAccessible::Name),
                 QStringLiteral("Dam side, GGG Parents 5"));
        QVERIFY(!w.widget("grpDam")->isVisible());
        QCOMPARE(w.widget<QTabBar>("tsSireDam")->currentIndex(), 0);
    }

    void boxDescriptions_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("description");
        QTest::newRow("1 sire") << "SireP1" << "the sire";
        QTest::newRow("1 dam") << "DamP1" << "the dam";
        QTest::newRow("2 sire side") << "SireGP2" << "the sire's dam";
        QTest::newRow("2 dam side") << "DamGP1" << "the dam's sire";
        QTest::newRow("3") << "SireGGP3" << "the sire's dam's sire";
        QTest::newRow("3 last") << "DamGGP4" << "the dam's dam's dam";
        QTest::newRow("4") << "SireGGGP6" << "the sire's dam's sire's dam";
        QTest::newRow("4 dam side") << "DamGGGP3" << "the dam's sire's dam's sire";
        QTest::newRow("5 first") << "SireGGGGP1" << "the sire's sire's sire's sire's sire";
        QTest::newRow("5") << "DamGGGGP11" << "the dam's dam's sire's dam's sire";
    }
    void boxDescriptions()
    {
        QFETCH(QString, slot);
        QFETCH(QString, description);
        WindowFixture w;
        QCOMPARE(accessibleText(w.box(slot), QAccessible::Description), description);
        QCOMPARE(accessible(w.box(slot))->role(), QAccessible::EditableText);
    }

    void otherControlsOfTheMainWindow()
    {
        WindowFixture w;
        // The two tabs, by their captions without the padding.
        QAccessibleInterface *tabs = accessible(w.widget<QTabBar>("tsSireDam"));
        QStringList tabNames;
        for (int i = 0; i < tabs->childCount(); ++i)
            if (tabs->child(i)->role() == QAccessible::PageTab)
                tabNames << tabs->child(i)->text(QAccessible::Name);
        QCOMPARE(tabNames, (QStringList{"Edit Sire Information", "Edit Dam Information"}));

        // The status panels: a name, and their text as the value.
        QCOMPARE(accessibleText(w.panel(0), QAccessible::Name), QStringLiteral("Modified state"));
        QCOMPARE(accessibleText(w.panel(0), QAccessible::Value), QStringLiteral("Not Modified"));
        w.typeInto("SireP1", "Rex");
        QCOMPARE(accessibleText(w.panel(0), QAccessible::Value), QStringLiteral("Modified"));
        QAccessibleTextInterface *state = accessible(w.panel(0))->textInterface();
        QVERIFY(state);
        QCOMPARE(state->text(0, state->characterCount()), QStringLiteral("Modified"));
        QCOMPARE(accessibleText(w.panel(1), QAccessible::Name), QStringLiteral("Hint"));
        w->announceHint(QStringLiteral("Save|Saved as Unicode (UTF-16) to keep every letter"));
        QCOMPARE(accessibleText(w.panel(1), QAccessible::Value), QStringLiteral("Saved as Unicode (UTF-16) to keep every letter"));

        // The watermarks and the drawn plates say nothing.
        w.box("DamP1");  // the Dam side is built when first asked for
        QList<QWidget *> decorations{w.widget("lblNoticeSire"), w.widget("lblNoticeDam"), w.widget("shpSireGP"),
                                     w.widget("shpDamLGGGGP")};
        for (QWidget *decoration : decorations) {
            QAccessibleInterface *iface = accessible(decoration);
            QVERIFY2(iface->text(QAccessible::Name).isEmpty(), qPrintable(decoration->objectName()));
            QVERIFY2(iface->state().invisible, qPrintable(decoration->objectName()));
        }
        QVERIFY(!accessible(w.widget("lblSireGP"))->state().invisible);  // the headings are read

        // The notice's text is the notice's description, for each count.
        auto *notice = w.widget<QGroupBox>("grpDisabled");
        for (Qt::Key key : {Qt::Key_3, Qt::Key_4}) {
            w.key(key, Qt::ControlModifier);
            QVERIFY(notice->isVisible());
            QCOMPARE(accessibleText(notice, QAccessible::Description), w.widget<QLabel>("lblDisabled")->text());
            QVERIFY(accessibleText(notice, QAccessible::Description).startsWith("This pedigree has"));
        }
        QVERIFY(accessibleText(notice, QAccessible::Description).contains("four generations"));
    }

    // Read out: a new COI figure and a hint left by a command, not the hint
    // of whatever the mouse rests on. Needs a live accessibility bridge, so
    // it runs on xcb with the accessibility bus (see CMakeLists.txt).
    void announcements()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("no accessibility bridge on the offscreen platform; run on xcb with the accessibility bus");
        WindowFixture w;
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000))
            QSKIP("the accessibility bus did not start");
        s_events.clear();
        QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(recordEvent);
        auto restore = qScopeGuard([previous] { QAccessible::installUpdateHandler(previous); });

        w.key(Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(topLevel("frmAnalysis") && topLevel("frmAnalysis")->isVisible());
        auto *coi = named<QLabel>(topLevel("frmAnalysis"), "lblCoi");
        QTRY_VERIFY(coi->text().endsWith("0.00%"));
        const int before = valueChangesOf(coi);
        w.document().pedigree().setSlot("SireGP1", "Abe");
        w.document().pedigree().setSlot("DamGP1", "Abe");
        QTRY_VERIFY(coi->text().endsWith("12.50%"));
        QCOMPARE(valueChangesOf(coi), before + 1);
        // A change that leaves the figure as it was says nothing.
        w.document().pedigree().setSlot("SireGGP1", "Cid");
        QTRY_VERIFY(named<QLabel>(topLevel("frmAnalysis"), "lblAncestors")->text().contains("boxes filled: 3"));
        QCOMPARE(valueChangesOf(coi), before + 1);

        QLabel *hint = w.panel(1);
        QStatusTipEvent hover(QStringLiteral("New|Starts a new pedigree."));
        QApplication::sendEvent(w.window, &hover);
        QCOMPARE(hint->text(), QStringLiteral("Starts a new pedigree."));
        QCOMPARE(valueChangesOf(hint), 0);
        w->announceHint(QStringLiteral("Saved as Unicode (UTF-16) to keep every letter"));
        QCOMPARE(valueChangesOf(hint), 1);
        w->announceHint(QString());  // an emptied hint has nothing to say
        QCOMPARE(valueChangesOf(hint), 1);
    }

    // The analysis window with keys only: Tab reaches the tables in reading
    // order and leaves them again, arrows select rows, Escape closes.
    void analysisWindowByKeyboard()
    {
        WindowFixture w;
        w.document().pedigree().setSlot("SireGP1", "Abe");
        w.document().pedigree().setSlot("DamGP1", "Abe");
        w.document().pedigree().setSlot("SireGP2", "Bea");
        w.document().pedigree().setSlot("DamGP2", "Bea");
        w.key(Qt::Key_K, Qt::ControlModifier);
        QDialog *analysis = topLevel("frmAnalysis");
        QVERIFY(analysis);
        QApplication::setActiveWindow(analysis);
        QVERIFY(QTest::qWaitForWindowActive(analysis));
        auto *common = named<QTableWidget>(analysis, "tblCommon");
        QTRY_COMPARE(common->rowCount(), 2);

        QCOMPARE(accessibleText(common, QAccessible::Name), QStringLiteral("Common ancestors"));
        QCOMPARE(accessibleText(named<QTableWidget>(analysis, "tblRepeated"), QAccessible::Name),
                 QStringLiteral("Repeated ancestors"));
        QCOMPARE(accessibleText(named<QWidget>(analysis, "lstWarnings"), QAccessible::Name),
                 QStringLiteral("Names to check"));
        QCOMPARE(accessibleText(named<QLabel>(analysis, "lblCoi"), QAccessible::Value),
                 named<QLabel>(analysis, "lblCoi")->text());
        // The column headers are exposed with the table.
        QAccessibleTableInterface *table = accessible(common)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnCount(), common->columnCount());
        QAccessibleTableCellInterface *cell = table->cellAt(0, 0)->tableCellInterface();
        // Qt hands out new header cells that nothing owns: let them go here.
        const QList<QAccessibleInterface *> headers = cell->columnHeaderCells();
        const auto releaseHeaders = qScopeGuard([&headers] {
            for (QAccessibleInterface *header : headers)
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
        });
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.constFirst()->text(QAccessible::Name), common->horizontalHeaderItem(0)->text());

        const QList<QWidget *> walk = tabWalk(named<QWidget>(analysis, "tblCommon"));
        for (const char *name : {"cboDepth", "tblCommon", "tblRepeated", "lstWarnings", "cmdCopy", "cmdClose"})
            QVERIFY2(objectNames(walk).contains(QLatin1String(name)), name);
        // Rotated to start at the first stop, the walk reads top to bottom.
        const auto first = std::min_element(walk.cbegin(), walk.cend(),
                                            [](QWidget *a, QWidget *b) { return readingPlace(a) < readingPlace(b); });
        QList<QWidget *> rotated = walk.mid(first - walk.cbegin()) + walk.mid(0, first - walk.cbegin());
        QVERIFY2(inReadingOrder(rotated), qPrintable(objectNames(rotated).join(' ')));

        // Rows chosen with the keyboard.
        common->setFocus(Qt::TabFocusReason);
        QTest::keyClick(common, Qt::Key_Down);
        QTest::keyClick(common, Qt::Key_Up);
        QCOMPARE(common->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(common->selectionModel()->selectedRows().constFirst().row(), 0);
        QTest::keyClick(common, Qt::Key_Down);
        QCOMPARE(common->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(common->selectionModel()->selectedRows().constFirst().row(), 1);
        // Tab leaves the table rather than walking its cells.
        QTest::keyClick(common, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != common);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!analysis->isVisible());
    }

    // The trial-mating names: typed, Tab to the dam, Enter; and Escape gives up.
    void trialMatingNamesByKeyboard_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("Enter") << true;
        QTest::newRow("Escape") << false;
    }
    void trialMatingNamesByKeyboard()
    {
        QFETCH(bool, accept);
        TrialMatingDialog names;
        names.setNames(QStringLiteral("Sam"), QStringLiteral("Dot"));
        int result = -1;
        QStringList order;
        QTimer::singleShot(0, &names, [&] {
            QApplication::setActiveWindow(&names);
            if (!QTest::qWaitForWindowActive(&names))
                return names.done(-2);
            auto *sire = named<QLineEdit>(&names, "txtSireName");
            auto *dam = named<QLineEdit>(&names, "txtDamName");
            if (QApplication::focusWidget() != sire)
                return names.done(-3);
            order = objectNames(tabWalk(sire));
            sire->selectAll();
            QTest::keyClicks(sire, "Max");  // replaces the selected name
            QTest::keyClick(sire, Qt::Key_Tab);
            if (QApplication::focusWidget() != dam)
                return names.done(-4);
            QTest::keyClick(dam, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dam, "Ivy");
            QTest::keyClick(dam, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTimer watchdog;
        connect(&watchdog, &QTimer::timeout, &names, [&] { names.done(-5); });
        watchdog.start(10000);
        result = names.exec();
        QCOMPARE(result, accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (accept)
            QCOMPARE((QStringList{names.sireName(), names.damName()}), (QStringList{"Max", "Ivy"}));
        QCOMPARE(accessibleText(named<QLineEdit>(&names, "txtSireName"), QAccessible::Name), QStringLiteral("Sire's name"));
        QCOMPARE(accessibleText(named<QLineEdit>(&names, "txtDamName"), QAccessible::Name), QStringLiteral("Dam's name"));
        QCOMPARE(accessibleText(&names, QAccessible::Description),
                 named<QLabel>(&names, "lblExplain")->text());
        // Tab order: the names, then the buttons.
        QCOMPARE(order.mid(0, 2), (QStringList{"txtSireName", "txtDamName"}));
        QCOMPARE(order.size(), 4);
    }

    // The About box with keys only: F2, Tab between its two buttons, Escape.
    void aboutBoxByKeyboard()
    {
        WindowFixture w;
        AboutDialog &about = w.program->about();
        QStringList walk;
        bool escaped = false;
        QTimer::singleShot(0, &about, [&] {
            QApplication::setActiveWindow(&about);
            if (!QTest::qWaitForWindowActive(&about))
                return about.done(-2);
            walk = objectNames(tabWalk(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            escaped = !about.isVisible();
        });
        QTimer watchdog;
        connect(&watchdog, &QTimer::timeout, &about, [&] { about.done(-5); });
        watchdog.start(10000);
        w.key(Qt::Key_F2);
        QVERIFY(escaped);
        QCOMPARE(walk, (QStringList{"cmdClose", "cmdWebsite"}));
        QCOMPARE(accessibleText(&about, QAccessible::Name), QStringLiteral("About Brindlewick"));
        QCOMPARE(accessibleText(named<QTextEdit>(&about, "memThanks"), QAccessible::Name), QStringLiteral("Thanks"));
        QCOMPARE(accessibleText(named<QPushButton>(&about, "cmdWebsite"), QAccessible::Name),
                 QStringLiteral("Open Website"));
        QVERIFY(accessible(named<QWidget>(&about, "lblIconBack"))->state().invisible);
    }

    void readableColours_data()
    {
        QTest::addColumn<int>("palette");  // 0 the style's own, 1 dark high contrast, 2 light high contrast
        QTest::newRow("own palette") << 0;
        QTest::newRow("dark high contrast") << 1;
        QTest::newRow("light high contrast") << 2;
    }
    // Highlighted boxes, the column headings on their plates and the notice
    // keep text and ground apart (at least 4.5:1).
    void readableColours()
    {
        QFETCH(int, palette);
        if (palette > 0)
            QApplication::setPalette(highContrast(palette == 1));
        WindowFixture w;
        for (const char *slot : {"SireGP1", "DamGP1", "SireGP2", "DamGP2"})
            w.document().pedigree().setSlot(QLatin1String(slot), QStringLiteral("Abe"));
        w.key(Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(w.box("SireGP1")->palette().color(QPalette::Base) != w.box("SireP1")->palette().color(QPalette::Base));
        for (const char *slot : {"SireGP1", "DamGP2", "SireP1"}) {
            const QPalette box = w.box(QLatin1String(slot))->palette();
            QVERIFY2(Accessibility::contrast(box.color(QPalette::Text), box.color(QPalette::Base)) >= 4.5, slot);
        }

        // A heading's text against the plate drawn under it.
        for (int g = 1; g <= Slots::kGenerations; ++g) {
            auto *heading = w.widget<QLabel>("lblSire" + Slots::generationLabel(g));
            QWidget *plate = w.widget("shpSire" + Slots::generationLabel(g));
            const QColor ground = plate->grab().toImage().pixelColor(plate->width() / 2, 2);
            QVERIFY2(Accessibility::contrast(heading->palette().color(QPalette::WindowText), ground) >= 4.5,
                     qPrintable(heading->objectName()));
        }

        // The notice's text against its own ground.
        w.key(Qt::Key_3, Qt::ControlModifier);
        QWidget *notice = w.widget("grpDisabled");
        const QColor ground = notice->grab().toImage().pixelColor(3, notice->height() / 2);
        QVERIFY(Accessibility::contrast(w.widget<QLabel>("lblDisabled")->palette().color(QPalette::WindowText), ground)
                >= 4.5);
    }

    void contrastRule()
    {
        QCOMPARE(qRound(Accessibility::contrast(Qt::black, Qt::white)), 21);
        QCOMPARE(Accessibility::contrast(Qt::red, Qt::red), 1.0);
        QCOMPARE(Accessibility::readableOn(QColor(0xFF, 0xF2, 0xA8), Qt::white), QColor(Qt::black));
        QCOMPARE(Accessibility::readableOn(QColor(0xFF, 0xF2, 0xA8), QColor(Qt::darkBlue)), QColor(Qt::darkBlue));
        QCOMPARE(Accessibility::readableOn(QColor(Qt::darkBlue), QColor(Qt::darkGray)), QColor(Qt::white));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
