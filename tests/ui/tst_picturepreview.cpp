#include "ui/FileDialog.h"
#include "ui/PicturePreview.h"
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

#include <csignal>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

class TestPicturePreview : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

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
    // Writes the size claimed into the frame header that starts at sof.
    static void claimSize(QByteArray &jpeg, qsizetype sof, const QSize &claimed)
    {
        jpeg[sof + 5] = char(claimed.height() >> 8);
        jpeg[sof + 6] = char(claimed.height() & 0xff);
        jpeg[sof + 7] = char(claimed.width() >> 8);
        jpeg[sof + 8] = char(claimed.width() & 0xff);
    }

    // A small JPEG whose header claims another size, as a huge photo's would.
    static QByteArray claimingJpeg(const QSize &claimed)
    {
        QByteArray jpeg = encoded(QSize(64, 48), "JPEG");
        const int sof = int(jpeg.indexOf(QByteArray("\xff\xc0", 2)));
        if (sof < 0)
            return QByteArray();
        claimSize(jpeg, sof, claimed);
        return jpeg;
    }

    // A progressive CMYK JPEG of the size given; when its frame header claims
    // a larger one, a few hundred bytes that a decoder holds whole in memory
    // at the claimed size.
    static QByteArray progressiveCmykJpeg(const QSize &size, const QSize &claimed)
    {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        unsigned char *out = nullptr;
        unsigned long outSize = 0;
        jpeg_mem_dest(&info, &out, &outSize);
        info.image_width = JDIMENSION(size.width());
        info.image_height = JDIMENSION(size.height());
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        jpeg_set_defaults(&info);
        jpeg_simple_progression(&info);
        jpeg_start_compress(&info, TRUE);
        std::vector<JSAMPLE> row(size_t(size.width()) * 4, 0);
        while (info.next_scanline < info.image_height) {
            JSAMPROW rows[] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        QByteArray jpeg(reinterpret_cast<const char *>(out), qsizetype(outSize));
        std::free(out);
        jpeg_destroy_compress(&info);
        const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc2", 2));
        if (sof < 0 || jpeg.at(sof + 9) != 4)
            return QByteArray();
        claimSize(jpeg, sof, claimed);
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
        writeAll(path(u"big.jpg"_s), claimingJpeg(QSize(8000, 6000)));
        writeAll(path(u"huge.jpg"_s), claimingJpeg(QSize(20000, 15000)));
        QVERIFY(QDir().mkpath(path(u"folder.jpg"_s)));
    }

    void pane_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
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
        QVERIFY(!preview.picture().isNull());

        QElapsedTimer timer;
        timer.start();
        preview.showFile(file.isEmpty() ? QString() : path(file));
        QVERIFY2(timer.elapsed() < 5000, qPrintable(u"took %1 ms"_s.arg(timer.elapsed())));
        QCOMPARE(preview.sizeText(), caption);
        const auto *label = preview.findChild<QLabel *>(u"picturePreviewSize"_s);
        QVERIFY(label && label->isVisibleTo(&preview));
        if (!shown.isValid()) {
            QVERIFY(preview.picture().isNull());
            return;
        }
        // Fits the pane, proportions kept to the pixel.
        QVERIFY(preview.picture().width() <= PicturePreview::kSide);
        QVERIFY(preview.picture().height() <= PicturePreview::kSide);
        QVERIFY(qAbs(preview.picture().width() - shown.width()) <= 1);
        QVERIFY(qAbs(preview.picture().height() - shown.height()) <= 1);
    }

    // The test queue answers without a dialog and records what was asked.
    // A progressive JPEG is decoded whole, whatever size the pane shows: one
    // claiming 10,950 × 10,950 CMYK pixels (near a gigabyte to decode) shows
    // its size alone and leaves the peak memory where it was; one within
    // bounds is still shown. Measured in a child process, whose peak is its own.
    void progressiveJpegBomb()
    {
#ifdef BRINDLEWICK_SANITIZED
        QSKIP("the sanitizers' own reservations make the peak memory meaningless");
#endif
        const QByteArray bomb = progressiveCmykJpeg(QSize(16, 16), QSize(10950, 10950));
        QVERIFY(!bomb.isEmpty() && bomb.size() < 2048);
        writeAll(path(u"bomb.jpg"_s), bomb);
        writeAll(path(u"bomb.png"_s), bomb);  // the reader goes by the content
        writeAll(path(u"small.jpg"_s), progressiveCmykJpeg(QSize(300, 200), QSize(300, 200)));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::alarm(120);
            // Loading the reader's plug-in is part of idle.
            const PicturePreview::Preview small = PicturePreview::load(path(u"small.jpg"_s), QSize(200, 200));
            rusage idle{};
            ::getrusage(RUSAGE_SELF, &idle);
            const PicturePreview::Preview preview = PicturePreview::load(path(u"bomb.jpg"_s), QSize(200, 200));
            const PicturePreview::Preview renamed = PicturePreview::load(path(u"bomb.png"_s), QSize(200, 200));
            rusage after{};
            ::getrusage(RUSAGE_SELF, &after);
            const bool shownRight = preview.size == QSize(10950, 10950) && preview.picture.isNull()
                                    && renamed.size == QSize(10950, 10950) && renamed.picture.isNull()
                                    && small.size == QSize(300, 200) && small.picture.size() == QSize(200, 133);
            const long grownKiB = after.ru_maxrss - idle.ru_maxrss;
            std::fprintf(stderr, "peak memory grew by %ld KiB\n", grownKiB);
            ::_exit(grownKiB > 100 * 1024 ? 1 : !shownRight ? 2 : 0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the child was ended by a signal");
        QVERIFY2(WEXITSTATUS(status) != 1, "the peak memory grew by more than 100 MB");
        QVERIFY2(WEXITSTATUS(status) == 0, "the bomb was decoded, or the small one was not");
    }

    void queuedNameStillAnswers()
    {
        FileDialog::reset();
        FileDialog::setNextFileName(path(u"wide.png"_s));
        QCOMPARE(FileDialog::getOpenFileName(nullptr, u"Choosing an Image - Brindlewick"_s,
                                             u"All Supported Types (*.jpg;*.jpeg)|*.jpg;*.jpeg"_s, u".jpg"_s,
                                             QString(), m_dir.path(), true),
                 path(u"wide.png"_s));
        QVERIFY(FileDialog::lastRequest().picturePreview);
        FileDialog::Request request;
        request.folder = m_dir.path();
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
        FileDialog::reset();
        FileDialog::Request request;
        request.title = u"Choosing an Image - Brindlewick"_s;
        request.filter = u"All Supported Types (*.jpg;*.jpeg;*.png)|*.jpg;*.jpeg;*.png"_s;
        request.folder = m_dir.path();
        request.picturePreview = picture;

        bool checked = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto cleanup = qScopeGuard([dialog] { dialog->reject(); });
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(m_dir.path()).canonicalPath());
            auto *preview = dialog->findChild<PicturePreview *>(u"picturePreview"_s);
            if (!picture) {
                QVERIFY(!preview);
                checked = true;
                return;
            }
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
            QVERIFY(preview->mapTo(dialog, QPoint()).x() >= list->mapTo(dialog, QPoint(list->width(), 0)).x());
            // The user clicks the picture in the list.
            auto *model = dialog->findChild<QFileSystemModel *>();
            QVERIFY(model);
            QModelIndex item;
            QTRY_VERIFY((item = model->index(path(u"tall.jpg"_s))).isValid() && list->visualRect(item).isValid());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
            QTRY_COMPARE(preview->sizeText(), u"300 \u00d7 900 pixels"_s);
            QVERIFY(!preview->picture().isNull());
            checked = true;
        });
        QCOMPARE(FileDialog::choose(nullptr, request), QString());
        QVERIFY(checked);
    }
};

QTEST_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"
