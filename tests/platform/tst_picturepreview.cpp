/*
 * Checks the picture preview pane and the file dialog wrapper that carries it. initTestCase writes
 * real PNG and JPEG files, a text file named like a JPEG, and JPEGs whose headers claim large
 * sizes. It also makes a folder named like a picture. pane() shows one picture and then the row's
 * file, so each row also checks that the earlier picture is cleared, and it times the call. The
 * dialog tests go first through FileDialog's queue of preset answers, then through the real Qt
 * dialog, which is inspected from a zero-delay timer while it is open.
 */
#include "platform/FileDialog.h"
#include "platform/PicturePreview.h"
#include "TestFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

class TestPicturePreview : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Encodes a one-colour image of the given size into memory in the given format, giving real
    // file bytes without writing a file.
    static QByteArray encoded(const QSize &size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }
    // A small JPEG whose header claims another size, as a huge photo's would.
    static QByteArray claimingJpeg(const QSize &claimed)
    {
        QByteArray jpeg = encoded(QSize(64, 48), "JPEG");
        // Looks for the first baseline frame marker. If the encoder wrote none, an empty array is
        // returned.
        const int sof = int(jpeg.indexOf(QByteArray("\xff\xc0", 2)));
        if (sof < 0)
            return QByteArray();
        // After the marker come a two-byte length and a precision byte; bytes 5 to 8 hold height
        // then width, big-endian. An 8000 width is written as 31 and 64, since 31 × 256 + 64 =
        // 8000.
        jpeg[sof + 5] = char(claimed.height() >> 8);
        jpeg[sof + 6] = char(claimed.height() & 0xff);
        jpeg[sof + 7] = char(claimed.width() >> 8);
        jpeg[sof + 8] = char(claimed.width() & 0xff);
        return jpeg;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeAll(path(u"wide.png"_s), encoded(QSize(640, 480), "PNG"));
        writeAll(path(u"tall.jpg"_s), encoded(QSize(300, 900), "JPEG"));
        writeAll(path(u"icon.png"_s), encoded(QSize(40, 30), "PNG"));
        writeAll(path(u"notes.jpg"_s), QByteArray("Rex, born 2019, sire Max\n"));
        // The data in both files is only 64 × 48; only the claimed sizes differ.
        writeAll(path(u"big.jpg"_s), claimingJpeg(QSize(8000, 6000)));
        writeAll(path(u"huge.jpg"_s), claimingJpeg(QSize(20000, 15000)));
        QVERIFY(QDir().mkpath(path(u"folder.jpg"_s)));
    }

    void pane_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        // Each row expects a fit within a 200-pixel side. 640 × 480 scales by 200/640 to 200 ×
        // 150, and 300 × 900 scales by 200/900 to 66.7 × 200, which the one-pixel tolerance in
        // pane() accepts as 66 or 67.
        QTest::addColumn<QSize>("shown");  // invalid: no picture
        QTest::newRow("PNG, wide") << u"wide.png"_s << u"640 \u00d7 480 pixels"_s << QSize(200, 150);
        QTest::newRow("JPEG, tall") << u"tall.jpg"_s << u"300 \u00d7 900 pixels"_s << QSize(66, 200);
        QTest::newRow("small keeps its size") << u"icon.png"_s << u"40 \u00d7 30 pixels"_s << QSize(40, 30);
        // Only the pane's share of a large JPEG is decoded.
        QTest::newRow("large JPEG") << u"big.jpg"_s << u"8000 \u00d7 6000 pixels"_s << QSize(200, 150);
        // Too large to decode while the user waits: the size alone.
        QTest::newRow("huge JPEG") << u"huge.jpg"_s << u"20000 \u00d7 15000 pixels"_s << QSize();
        QTest::newRow("not a picture") << u"notes.jpg"_s << QString() << QSize();
        QTest::newRow("folder") << u"folder.jpg"_s << QString() << QSize();
        QTest::newRow("missing") << u"gone.jpg"_s << QString() << QSize();
        QTest::newRow("nothing selected") << QString() << QString() << QSize();
    }
    void pane()
    {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QSize, shown);

        PicturePreview preview;
        QCOMPARE(preview.objectName(), u"picturePreview"_s);
        // Whatever was shown before goes.
        preview.showFile(path(u"wide.png"_s));
        // Ensures the first picture really appeared, so a null picture later shows it was cleared.
        QVERIFY(!preview.picture().isNull());

        QElapsedTimer timer;
        timer.start();
        preview.showFile(file.isEmpty() ? QString() : path(file));
        // A 5 s bound on one call: the huge JPEG must be answered from its header, not decoded.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(u"took %1 ms"_s.arg(timer.elapsed())));
        QCOMPARE(preview.sizeText(), caption);
        const auto *label = preview.findChild<QLabel *>(u"picturePreviewSize"_s);
        // The size label must stay visible within the pane in every row, even when the caption is
        // empty and no picture is shown.
        QVERIFY(label && label->isVisibleTo(&preview));
        if (!shown.isValid()) {
            QVERIFY(preview.picture().isNull());
            return;
        }
        // Fits the pane, proportions kept to the pixel.
        QVERIFY(preview.picture().width() <= PicturePreview::kSide);
        QVERIFY(preview.picture().height() <= PicturePreview::kSide);
        // A difference of one pixel is allowed for rounding of the scaled side.
        QVERIFY(qAbs(preview.picture().width() - shown.width()) <= 1);
        QVERIFY(qAbs(preview.picture().height() - shown.height()) <= 1);
    }

    // The test queue answers without a dialog and records what was asked.
    void queuedNameStillAnswers()
    {
        // reset() clears queued answers and the recorded request, so nothing leaks between tests;
        // it runs again at the end for the same reason.
        FileDialog::reset();
        FileDialog::setNextFileName(path(u"wide.png"_s));
        // Passing true as the last argument is recorded as a request with picturePreview set, as
        // checked below.
        QCOMPARE(FileDialog::getOpenFileName(nullptr, u"Choosing an Image - Brindlewick"_s,
                                             u"All Supported Types (*.jpg;*.jpeg)|*.jpg;*.jpeg"_s, u".jpg"_s,
                                             QString(), m_dir.path(), true),
                 path(u"wide.png"_s));
        QVERIFY(FileDialog::lastRequest().picturePreview);
        FileDialog::Request request;
        request.folder = m_dir.path();
        // A queued empty name is still used as the answer, so choose() returns it without showing
        // a dialog.
        FileDialog::setNextFileName(QString());
        QCOMPARE(FileDialog::choose(nullptr, request), QString());
        QCOMPARE(FileDialog::lastRequest().folder, m_dir.path());
        QVERIFY(!FileDialog::lastRequest().picturePreview);
        FileDialog::reset();
    }

    // The real picture dialog is Qt's own, starts in the folder asked for, and
    // shows the preview of the file selected in it beside the file list.
    void dialogCarriesThePane_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("picture dialog") << true;
        QTest::newRow("open dialog") << false;
    }
    void dialogCarriesThePane()
    {
        QFETCH(bool, picture);
        // With nothing queued after reset(), choose() opens the real dialog, which the timer below
        // inspects.
        FileDialog::reset();
        FileDialog::Request request;
        request.title = u"Choosing an Image - Brindlewick"_s;
        request.filter = u"All Supported Types (*.jpg;*.jpeg;*.png)|*.jpg;*.jpeg;*.png"_s;
        request.folder = m_dir.path();
        request.picturePreview = picture;

        bool checked = false;
        // The zero-delay timer fires from the event loop that runs while choose() has the dialog
        // open, so the dialog is the active modal widget. A failing QVERIFY or QCOMPARE returns
        // only from this lambda.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Rejecting on every exit from the lambda, early failures included, makes choose()
            // return, and return an empty name, instead of leaving the test waiting on an open
            // dialog.
            auto cleanup = qScopeGuard([dialog] { dialog->reject(); });
            // Canonical paths are compared, so a temp folder reached through a symbolic link still
            // counts as the same folder.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(m_dir.path()).canonicalPath());
            auto *preview = dialog->findChild<PicturePreview *>(u"picturePreview"_s);
            if (!picture) {
                QVERIFY(!preview);
                checked = true;
                return;
            }
            // The pane can only be placed inside Qt's own widget dialog, not inside a native
            // dialog.
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
            QVERIFY(preview);
            QVERIFY(preview->isVisible());
            // The file list shows as a list or as details, whichever the dialog chose.
            QAbstractItemView *list = nullptr;
            for (const char *name : {"listView", "treeView"}) {
                auto *view = dialog->findChild<QAbstractItemView *>(QLatin1String(name));
                if (view && view->isVisible())
                    list = view;
            }
            QVERIFY(list);
            // The pane's left edge lies at or beyond the list's right edge, so the pane sits to
            // the right of the list.
            QVERIFY(preview->mapTo(dialog, QPoint()).x() >= list->mapTo(dialog, QPoint(list->width(), 0)).x());
            // The user clicks the picture in the list.
            auto *model = dialog->findChild<QFileSystemModel *>();
            QVERIFY(model);
            QModelIndex item;
            // QFileSystemModel fills the folder in the background, so this retries until the file
            // has an index and the view has laid it out.
            QTRY_VERIFY((item = model->index(path(u"tall.jpg"_s))).isValid() && list->visualRect(item).isValid());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
            // The caption changes only after the dialog reports the new selection, so the test
            // waits for it.
            QTRY_COMPARE(preview->sizeText(), u"300 \u00d7 900 pixels"_s);
            QVERIFY(!preview->picture().isNull());
            checked = true;
        });
        QCOMPARE(FileDialog::choose(nullptr, request), QString());
        // checked is true only if the lambda ran to its end in whichever branch the row took; a
        // failure inside the lambda leaves it false.
        QVERIFY(checked);
    }
};

// QTEST_MAIN creates a full application object, which the widget dialog and the pane need.
QTEST_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"
