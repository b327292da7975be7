// Champion names and header images, driven through the Tools menu and its keys.
#include "WindowFixture.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>

namespace {

// Drops the menu down and clicks the item with the mouse.
void chooseFromMenu(QMenu *menu, QAction *item)
{
    // Opens the popup at the screen position of its parent's top-left corner and clicks the item's
    // own rectangle. The command is therefore reached the way a user reaches it, and a disabled
    // item would not fire. The menu's parent widget must exist.
    menu->popup(menu->parentWidget()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    // A click on an item closes the popup. Waiting for that means the command has run before the
    // caller checks its effects.
    QTRY_VERIFY(!menu->isVisible());
}

// Puts text in a box as typed, then selects [start, start + length).
void typeAndSelect(const WindowFixture &w, const QString &name, const QString &text, int start, int length)
{
    w.typeInto(name, text);
    // Both start and length count characters in the text just typed.
    w.box(name)->setSelection(start, length);
    // With a length of zero nothing is selected, so the caret is placed at start explicitly. For
    // example, start 4 in "Our Litter" puts an inserted tag between "Our " and "Litter".
    if (length == 0)
        w.box(name)->setCursorPosition(start);
}

}

class TestMarkup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A picture of the given size in a folder of the temporary directory.
    QString makeJpeg(const QString &relativePath, QSize size)
    {
        // Intermediate folders are created, so nested names such as "pictures/kennel/dog.jpg" can
        // be saved.
        const QString path = m_dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        // The size given here is what the tag's WIDTH and HEIGHT are expected to show.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        // An empty return tells the caller that the save failed, which it checks before going on.
        if (!image.save(path, "JPEG"))
            return QString();
        return path;
    }

    // Writes the bytes unchanged, so files that are not valid pictures can be offered. It returns
    // an empty string if opening fails or the write is short.
    QString makeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private slots:
    // Every picture row writes into this directory, so a failure stops the test case here.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void championName_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("result");

        // Start 4 with length 9 selects "Rex Rover", the characters from index 4 through index 12.
        QTest::newRow("name inside longer text, Ctrl+R")
            << "SireGP1" << "Ch. Rex Rover of Brindle" << 4 << 9 << true
            << "Ch. <CHAMP>Rex Rover</CHAMP> of Brindle";
        QTest::newRow("whole box, from the menu") << "DamGGGGP16" << "Bella" << 0 << 5 << false
                                                  << "<CHAMP>Bella</CHAMP>";
        // Length 18 covers the whole "<CHAMP>Rex</CHAMP>". The result shows that existing marks
        // are not looked for.
        QTest::newRow("already marked is wrapped again")
            << "SireP1" << "<CHAMP>Rex</CHAMP>" << 0 << 18 << true << "<CHAMP><CHAMP>Rex</CHAMP></CHAMP>";
        QTest::newRow("in the header") << "txtHeader" << "Litter of Rex" << 10 << 3 << true
                                       << "Litter of <CHAMP>Rex</CHAMP>";
    }
    void championName()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(bool, byKey);
        QFETCH(QString, result);

        WindowFixture w;
        // Boxes whose names start with Dam sit on the other side, and Ctrl+Tab shows that side
        // before typing into them.
        if (box.startsWith(QLatin1String("Dam")))
            w.key(Qt::Key_Tab, Qt::ControlModifier);
        typeAndSelect(w, box, text, start, length);
        // The flag is cleared after typing, so the "Modified" check below can only come from the
        // mark itself.
        w.document().setModified(false);

        if (byKey)
            w.key(Qt::Key_R, Qt::ControlModifier);
        else
            chooseFromMenu(w.widget<QMenu>("mnuTools"), w.action("mnuToolsColorChampionNameRed"));

        QLineEdit *edit = w.box(box);
        QCOMPARE(edit->text(), result);
        QVERIFY(!edit->hasSelectedText());
        // Expects the caret just after the closing tag that follows the old selection end. In the
        // first row, the search from 13 finds "</CHAMP>" at 20, giving 28. In the doubled row, the
        // search from 18 skips the inner tag at 17, finds the outer one at 25, and gives 33, the
        // end of the text.
        QCOMPARE(edit->cursorPosition(), result.indexOf(QLatin1String("</CHAMP>"), start + length) + 8);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(w.modifiedState(), QStringLiteral("Modified"));
        // Not recorded for undo: Ctrl+Z cannot take the markup back out.
        w.key(Qt::Key_Z, Qt::ControlModifier);
        // The text is still the marked text after Ctrl+Z.
        QCOMPARE(edit->text(), result);
    }

    void championNeedsASelection()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        // Primes the stub so the error box shown by Ctrl+R has an answer to return.
        MessageBox::setNextAnswer(MessageBox::Ok);
        w.key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Rex"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().constFirst().text,
                 QStringLiteral("Please select a champion name from one of the textboxes and try again."));
        QCOMPARE(MessageBox::shown().constFirst().caption, QStringLiteral("Error: No champion name selected!"));
        QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Error);

        // With the focus outside the boxes there is nothing to mark and nothing to say.
        w.widget<QTabBar>("tsSireDam")->setFocus(Qt::TabFocusReason);
        w.key(Qt::Key_R, Qt::ControlModifier);
        // Still one box: the second Ctrl+R added none.
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    void insertImage_data()
    {
        QTest::addColumn<QString>("picture");  // under the temporary directory; empty: cancel
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("answer");       // -1: no question expected
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("result");

        // The header text typed in every row. Start and length index into it, so 4 with 6 selects
        // "Litter".
        const QString header = QStringLiteral("Our Litter");
        // SRC holds only the file name, whatever folder the picture came from. 64 by 48 is the
        // size insertImage gives makeJpeg.
        const QString tag = QStringLiteral("<IMG SRC=\"dog.jpg\" WIDTH=\"64\" HEIGHT=\"48\">");
        QTest::newRow("at the caret, Ctrl+I") << "dog.jpg" << 4 << 0 << -1 << true << "Our " + tag + "Litter";
        QTest::newRow("at the caret, from the menu") << "dog.jpg" << 10 << 0 << -1 << false << header + tag;
        // Yes replaces the selected "Litter" with the tag.
        QTest::newRow("over a selection, Yes") << "dog.jpg" << 4 << 6 << int(MessageBox::Yes) << true << "Our " + tag;
        // No keeps the selected "Our" and puts the tag right after it.
        QTest::newRow("over a selection, No") << "dog.jpg" << 0 << 3 << int(MessageBox::No) << true
                                              << "Our" + tag + " Litter";
        QTest::newRow("from another folder") << "pictures/kennel/dog.jpg" << 0 << 0 << -1 << true << tag + header;
        QTest::newRow("quote in the name") << "pictures/say \"hi\".jpeg" << 0 << 0 << -1 << true
                                           << "<IMG SRC=\"say &quot;hi&quot;.jpeg\" WIDTH=\"64\" HEIGHT=\"48\">"
                + header;
        // A browser would read these as a fragment, a query or an escape.
        QTest::newRow("#, ? and % in the name") << "pictures/Litter #3, 100% why?.jpg" << 0 << 0 << -1 << true
                                                << "<IMG SRC=\"Litter %233, 100%25 why%3F.jpg\" WIDTH=\"64\" HEIGHT=\"48\">"
                + header;
        // The percent sign itself becomes %25, so the name keeps its literal "%23" and is not read
        // as an escape.
        QTest::newRow("an escape in the name stays as named") << "pictures/%23.jpg" << 0 << 0 << -1 << true
                                                              << "<IMG SRC=\"%2523.jpg\" WIDTH=\"64\" HEIGHT=\"48\">"
                + header;
        // Letters of every script stay in the name as they are.
        QTest::newRow("name outside the code page") << QString::fromUtf8("pictures/\U0001F415 \u0141\u0105ka.jpg") << 3 << 0 << -1 << true
                                                    << QString::fromUtf8("Our<IMG SRC=\"\U0001F415 \u0141\u0105ka.jpg\" WIDTH=\"64\" HEIGHT=\"48\"> Litter");
        // An empty picture makes the dialog return no name. The header stays as typed, and no
        // question is asked although 3 characters are selected.
        QTest::newRow("cancelled") << "" << 4 << 3 << -1 << true << header;
    }
    void insertImage()
    {
        QFETCH(QString, picture);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, answer);
        QFETCH(bool, byKey);
        QFETCH(QString, result);

        WindowFixture w;
        typeAndSelect(w, "txtHeader", QStringLiteral("Our Litter"), start, length);
        // An empty path is what the stubbed dialog hands back as a cancel.
        const QString path = picture.isEmpty() ? QString() : makeJpeg(picture, QSize(64, 48));
        // Tells a failed JPEG save apart from a row that cancels on purpose.
        QVERIFY(picture.isEmpty() || !path.isEmpty());
        FileDialog::setNextFileName(path);
        // Rows with -1 prime no answer and later expect that no box was shown.
        if (answer >= 0)
            MessageBox::setNextAnswer(MessageBox::Answer(answer));

        if (byKey)
            w.key(Qt::Key_I, Qt::ControlModifier);
        else
            chooseFromMenu(w.widget<QMenu>("mnuTools"), w.action("mnuToolsInsertImage"));

        // Every row, a cancel included, must have opened the dialog with these settings for
        // reading a file, with no name filled in.
        const FileDialog::Request &dialog = FileDialog::lastRequest();
        QCOMPARE(dialog.save, false);
        QCOMPARE(dialog.title, QStringLiteral("Choosing an Image - Brindlewick"));
        QCOMPARE(dialog.filter, QStringLiteral("All Supported Types (*.jpg;*.jpeg)|*.jpg;*.jpeg"));
        QCOMPARE(dialog.defaultExtension, QStringLiteral(".jpg"));
        QCOMPARE(dialog.fileName, QString());

        QLineEdit *header = w.box("txtHeader");
        QCOMPARE(header->text(), result);
        if (answer < 0) {
            QVERIFY(MessageBox::shown().isEmpty());
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().constFirst().text, QStringLiteral("Add Image over the current text selection?"));
            QCOMPARE(MessageBox::shown().constFirst().caption,
                     QStringLiteral("Warning: Add Header Image over text selection?"));
            QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Question);
        }
        if (!picture.isEmpty()) {
            // The caret stands right after the tag, nothing selected, no undo.
            QVERIFY(!header->hasSelectedText());
            // The two characters just before the caret close the tag.
            QCOMPARE(header->text().left(header->cursorPosition()).right(2), QStringLiteral("\">"));
            // The insertion leaves no undo step on the box.
            QVERIFY(!header->isUndoAvailable());
        }
    }

    // The size in the tag is the picture's own, whatever its file holds.
    void tagCarriesThePictureSize()
    {
        WindowFixture w;
        // A 1200 by 90 banner shows the tag takes its size from the picture rather than using a
        // fixed size.
        FileDialog::setNextFileName(makeJpeg(QStringLiteral("banner.jpg"), QSize(1200, 90)));
        w.key(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(w.box("txtHeader")->text(), QStringLiteral("<IMG SRC=\"banner.jpg\" WIDTH=\"1200\" HEIGHT=\"90\">"));
    }

    // Files the picture reader cannot measure give the error box and change nothing.
    void unreadablePictures_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");

        // A valid JPEG is encoded in memory, and the row below keeps only its first 120 bytes.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(image.save(&buffer, "JPEG"));

        QTest::newRow("damaged JPEG") << "damaged.jpg" << jpeg.left(120);
        // Plain text that has only the picture extension.
        QTest::newRow("text renamed .jpg") << "litter.jpg" << QByteArray("Rex\r\nBella\r\n");
    }
    void unreadablePictures()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);

        WindowFixture w;
        // "Litter" is selected, so a readable picture would lead to the overwrite question. The
        // single box counted below shows that it was never asked.
        typeAndSelect(w, "txtHeader", QStringLiteral("Our Litter"), 4, 6);
        w.document().setModified(false);
        const QString path = makeFile(fileName, bytes);
        QVERIFY(!path.isEmpty());
        FileDialog::setNextFileName(path);
        MessageBox::setNextAnswer(MessageBox::Ok);

        w.key(Qt::Key_I, Qt::ControlModifier);

        QCOMPARE(w.box("txtHeader")->text(), QStringLiteral("Our Litter"));
        QCOMPARE(w.box("txtHeader")->selectedText(), QStringLiteral("Litter"));
        // The flag cleared before the command is still clear, because nothing was inserted.
        QCOMPARE(w.modifiedState(), QStringLiteral("Not Modified"));
        QCOMPARE(MessageBox::shown().size(), 1);  // the error, and no question before it
        const MessageBox::Shown &box = MessageBox::shown().constFirst();
        QCOMPARE(box.kind, MessageBox::Error);
        // This error takes the application title as its caption.
        QCOMPARE(box.caption, w.document().applicationTitle());
        // On failure, the shown text is printed.
        QVERIFY2(box.text.contains(fileName), qPrintable(box.text));
    }

    // Outside the header Ctrl+I does nothing: entering the box turned the item off.
    // Where the item is still on (the focus left for the side tabs, which are no
    // box), the command says why and shows no dialog.
    void imagesOnlyInTheHeader()
    {
        WindowFixture w;
        w.typeInto("SireP1", "Rex");
        w.key(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(w.box("SireP1")->text(), QStringLiteral("Rex"));
        QVERIFY(MessageBox::shown().isEmpty());
        // An empty title means no file dialog was requested.
        QCOMPARE(FileDialog::lastRequest().title, QString());

        w.box("txtHeader")->setFocus(Qt::MouseFocusReason);
        // Giving the header the focus turns the item on.
        QVERIFY(w.action("mnuToolsInsertImage")->isEnabled());
        // The tab bar taking the focus leaves the item on while focus is in no box.
        w.widget<QTabBar>("tsSireDam")->setFocus(Qt::TabFocusReason);
        MessageBox::setNextAnswer(MessageBox::Ok);
        w.key(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().constFirst().text, QStringLiteral("Images can only be in the header."));
        QCOMPARE(MessageBox::shown().constFirst().caption, QStringLiteral("Error: Header Images Only!"));
        QCOMPARE(MessageBox::shown().constFirst().kind, MessageBox::Error);
        QCOMPARE(FileDialog::lastRequest().title, QString());
        // The header was never typed into and stays empty.
        QCOMPARE(w.box("txtHeader")->text(), QString());
    }
};

// Creates the application and runs each private slot in turn. The moc include is needed because
// Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestMarkup)
#include "tst_markup.moc"
