// The Document's state rules and the signals the window turns into its title
// and status panel.
#include "core/Document.h"

#include <QSignalSpy>
#include <QTest>

class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    // The status panel is empty until the first state is set, so the first
    // setting is reported even when it is "not modified"; later ones only
    // when the state changes.
    void modifiedReportedOnFirstSettingAndOnChange()
    {
        Document document;
        QSignalSpy spy(&document, &Document::modifiedChanged);
        document.setModified(false);
        document.setModified(false);
        document.setModified(true);
        document.setModified(true);
        document.setModified(false);
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        QCOMPARE(spy.at(2).at(0).toBool(), false);
        QVERIFY(!document.isModified());
    }

    void untitledNamesCountUpAndDropTheFile()
    {
        Document document;
        QSignalSpy names(&document, &Document::nameChanged);
        QCOMPARE(document.applicationTitle(), QStringLiteral("Brindlewick"));
        document.setFile(QStringLiteral("Rex.ped"), QStringLiteral("/kennel/"));
        QVERIFY(document.hasFile());
        QCOMPARE(document.filePath(), QStringLiteral("/kennel/Rex.ped"));
        document.takeNextUntitledName();
        document.takeNextUntitledName();
        QCOMPARE(document.name(), QStringLiteral("New Pedigree 2"));
        QCOMPARE(document.untitledCount(), 2);
        QVERIFY(!document.hasFile());
        QCOMPARE(document.title(), QStringLiteral("Brindlewick v4.0 - [New Pedigree 2]"));
        QCOMPARE(document.applicationTitle(), document.title());
        QCOMPARE(names.size(), 3);
        QCOMPARE(names.last().at(0).toString(), QStringLiteral("New Pedigree 2"));
    }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
