#include "platform/PictureSize.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

class TestPictureSize : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }

    // A picture full of noise, so that its compressed data is large.
    static QImage noise(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        auto *random = QRandomGenerator::global();
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = random->generate() | 0xff000000u;
        }
        return image;
    }

    // A GIF whose screen and single image are width by height; the image data
    // is one pixel's worth, which measuring must not look at.
    static QByteArray gif(quint16 width, quint16 height)
    {
        auto le = [](quint16 v) { return QByteArray() + char(v & 0xff) + char(v >> 8); };
        QByteArray bytes("GIF89a");
        bytes += le(width) + le(height) + QByteArray("\x80\x00\x00\xff\xff\xff\x00\x00\x00", 9);
        bytes += QByteArray("\x2c\x00\x00\x00\x00", 5) + le(width) + le(height);
        bytes += QByteArray("\x00\x02\x02\x44\x01\x00\x3b", 7);
        return bytes;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void measuresPictures_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("writeFormat");  // empty: the bytes are made by hand
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QSize>("size");

        QTest::newRow("jpg") << "dog.jpg" << QByteArray("jpeg") << false << QSize(640, 480);
        QTest::newRow("jpeg, one pixel") << "dot.jpeg" << QByteArray("jpeg") << false << QSize(1, 1);
        QTest::newRow("JPG upper case, long and thin") << "BANNER.JPG" << QByteArray("jpeg") << false << QSize(1500, 7);
        QTest::newRow("progressive jpg") << "prog.jpg" << QByteArray("jpeg") << true << QSize(300, 200);
        QTest::newRow("png") << "dog.png" << QByteArray("png") << false << QSize(33, 44);
        QTest::newRow("bmp") << "dog.bmp" << QByteArray("bmp") << false << QSize(71, 5);
        QTest::newRow("gif") << "dog.gif" << QByteArray() << false << QSize(123, 45);
    }
    void measuresPictures()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, writeFormat);
        QFETCH(bool, progressive);
        QFETCH(QSize, size);

        const QString file = path(fileName);
        if (writeFormat.isEmpty()) {
            writeBytes(file, gif(quint16(size.width()), quint16(size.height())));
        } else {
            QImageWriter writer(file, writeFormat);
            writer.setProgressiveScanWrite(progressive);
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
        }
        const PictureSize::Measure measure = PictureSize::measure(file);
        QVERIFY2(measure.ok(), qPrintable(measure.result.message()));
        QCOMPARE(measure.size, size);
    }

    // The size comes from the header: a large picture's compressed data is not read.
    void readsOnlyTheJpegHeader()
    {
        const QString file = path("noise.jpg");
        QVERIFY(noise(1600, 1200).save(file, "JPEG", 100));
        const qint64 fileSize = QFileInfo(file).size();
        QVERIFY(fileSize > 1000000);

        const PictureSize::Measure measure = PictureSize::measure(file);
        QVERIFY2(measure.ok(), qPrintable(measure.result.message()));
        QCOMPARE(measure.size, QSize(1600, 1200));
        QVERIFY(measure.bytesRead > 0);
        QVERIFY2(measure.bytesRead <= 8192, qPrintable(QString::number(measure.bytesRead)));
    }

    // A long marker segment ahead of the frame header (a thumbnail, a comment)
    // is stepped over, not read.
    void skipsLongSegmentsBeforeTheFrame()
    {
        const QString plain = path("plain.jpg");
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(plain, "JPEG"));
        QFile in(plain);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray jpeg = in.readAll();

        // SOI, then an APP1 segment of almost 64 KiB, then the rest of the file.
        const int payload = 65000;
        QByteArray app1("\xff\xe1", 2);
        app1 += char((payload + 2) >> 8);
        app1 += char((payload + 2) & 0xff);
        app1 += QByteArray(payload, 'x');
        const QString file = path("thumbnail.jpg");
        writeBytes(file, jpeg.left(2) + app1 + jpeg.mid(2));

        const PictureSize::Measure measure = PictureSize::measure(file);
        QVERIFY2(measure.ok(), qPrintable(measure.result.message()));
        QCOMPARE(measure.size, QSize(80, 60));
        QVERIFY2(measure.bytesRead < 16384, qPrintable(QString::number(measure.bytesRead)));
    }

    // Files that are no picture or are damaged give a message and no size; the
    // process lives on (libjpeg's own handler would have ended it).
    void reportsWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");  // empty: no file at all
        QTest::addColumn<QString>("reason");       // part of the message

        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(image.save(&buffer, "JPEG"));
        }
        QByteArray png;
        {
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(image.save(&buffer, "PNG"));
        }
        QByteArray badFrame = jpeg;
        const int sof = int(badFrame.indexOf(QByteArray("\xff\xc0", 2)));
        QVERIFY(sof > 0);
        badFrame[sof + 5] = 0;  // height 0
        badFrame[sof + 6] = 0;

        QTest::newRow("cut short") << "cut.jpg" << jpeg.left(100) << "Premature end";
        QTest::newRow("text renamed .jpg") << "notes.jpg" << QByteArray("Rex, born 2019\r\n") << "Not a JPEG file";
        QTest::newRow("empty .jpg") << "empty.jpg" << QByteArray("") << "Premature end";
        QTest::newRow("png renamed .jpg") << "png.jpg" << png << "Not a JPEG file";
        QTest::newRow("frame of height 0") << "flat.jpg" << badFrame << "Empty JPEG image";
        QTest::newRow("gif of height 0") << "flat.gif" << gif(84, 0) << "width or height of 0";
        QTest::newRow("text renamed .png") << "notes.png" << QByteArray("Rex, born 2019\r\n") << "Unsupported image format";
        QTest::newRow("unknown kind") << "notes.txt" << QByteArray("Rex, born 2019\r\n") << "Unsupported image format";
        QTest::newRow("missing file") << "missing.jpg" << QByteArray() << "No such file";
    }
    void reportsWhatCannotBeRead()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);

        const QString file = path(fileName);
        if (!contents.isNull())
            writeBytes(file, contents);
        const PictureSize::Measure measure = PictureSize::measure(file);
        QVERIFY(!measure.ok());
        QCOMPARE(measure.result.status(),
                 contents.isNull() ? FileResult::Status::Missing : FileResult::Status::NotAPicture);
        QVERIFY(!measure.size.isValid());
        const QString &message = measure.result.message();
        QVERIFY2(message.contains(QLatin1Char('"') + fileName + QLatin1Char('"')), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    // Things that are no picture file at all, and a header that claims the
    // largest size a JPEG can have: answered at once, nothing decoded.
    void hostileFiles()
    {
        const QString folder = path("folder.jpg");
        QVERIFY(QDir().mkpath(folder));
        const QString pipe = path("pipe.jpg");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (const QString &file : {folder, pipe}) {
            const PictureSize::Measure measure = PictureSize::measure(file);  // a pipe must not block
            QCOMPARE(measure.result.status(), FileResult::Status::NotRegular);
            QVERIFY2(measure.result.message().contains("not a file"), qPrintable(measure.result.message()));
        }

        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(noise(64, 48).save(&buffer, "JPEG"));
        }
        const int sof = int(jpeg.indexOf(QByteArray("\xff\xc0", 2)));
        QVERIFY(sof > 0);
        auto claim = [&](quint16 side) {
            for (int i : {5, 7}) {
                jpeg[sof + i] = char(side >> 8);
                jpeg[sof + i + 1] = char(side & 0xff);
            }
            writeBytes(path("huge.jpg"), jpeg);
            return PictureSize::measure(path("huge.jpg"));
        };
        const PictureSize::Measure absurd = claim(65535);
        QVERIFY(!absurd.ok());
        QVERIFY2(absurd.result.message().contains("65500"), qPrintable(absurd.result.message()));
        const PictureSize::Measure huge = claim(65500);
        QVERIFY2(huge.ok(), qPrintable(huge.result.message()));
        QCOMPARE(huge.size, QSize(65500, 65500));
        QVERIFY(huge.bytesRead <= 4096);
    }

    // A phone's portrait photo is stored landscape with an EXIF orientation
    // that browsers apply: 5 to 8 turn it a quarter, so the size written is
    // the one shown. Both byte orders of the EXIF data are read.
    void exifOrientation_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<int>("orientation");  // 0: no orientation tag
        QTest::addColumn<int>("thumbnail");    // bytes of EXIF data after the directory
        QTest::addColumn<int>("cutTo");        // TIFF bytes kept; -1: all
        QTest::addColumn<QSize>("shown");

        for (bool bigEndian : {false, true}) {
            const char *order = bigEndian ? "MM" : "II";
            for (int orientation : {0, 1, 2, 3, 4})
                QTest::addRow("%s, orientation %d", order, orientation) << bigEndian << orientation << 0 << -1 << QSize(64, 48);
            for (int orientation : {5, 6, 7, 8})
                QTest::addRow("%s, orientation %d", order, orientation) << bigEndian << orientation << 0 << -1 << QSize(48, 64);
            QTest::addRow("%s, orientation 6, large thumbnail", order) << bigEndian << 6 << 60000 << -1 << QSize(48, 64);
            // The segment ends inside the directory: the orientation is not
            // read, and nothing beyond the segment is either.
            for (int cutTo : {10, 12, 29})
                QTest::addRow("%s, orientation 6, cut to %d bytes", order, cutTo) << bigEndian << 6 << 0 << cutTo << QSize(64, 48);
        }
    }
    void exifOrientation()
    {
        QFETCH(bool, bigEndian);
        QFETCH(int, orientation);
        QFETCH(int, thumbnail);
        QFETCH(int, cutTo);
        QFETCH(QSize, shown);

        auto u16 = [bigEndian](quint16 v) {
            return bigEndian ? QByteArray() + char(v >> 8) + char(v & 0xff) : QByteArray() + char(v & 0xff) + char(v >> 8);
        };
        auto u32 = [&u16, bigEndian](quint32 v) {
            return bigEndian ? u16(quint16(v >> 16)) + u16(quint16(v)) : u16(quint16(v)) + u16(quint16(v >> 16));
        };
        // TIFF header, then one directory: an unrelated tag (ImageDescription
        // offset), the orientation when asked, and no next directory.
        QByteArray tiff = QByteArray(bigEndian ? "MM" : "II") + u16(42) + u32(8);
        tiff += u16(orientation ? 2 : 1);
        tiff += u16(0x010e) + u16(2) + u32(4) + QByteArray("dog", 4);
        if (orientation)
            tiff += u16(0x0112) + u16(3) + u32(1) + u16(quint16(orientation)) + u16(0);
        tiff += u32(0) + QByteArray(thumbnail, 't');
        if (cutTo >= 0)
            tiff.truncate(cutTo);
        const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
        QByteArray app1("\xff\xe1", 2);
        app1 += char((exif.size() + 2) >> 8);
        app1 += char((exif.size() + 2) & 0xff);
        app1 += exif;

        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(&buffer, "JPEG"));
        }
        const QString file = path("phone.jpg");
        writeBytes(file, jpeg.left(2) + app1 + jpeg.mid(2));

        const PictureSize::Measure measure = PictureSize::measure(file);
        QVERIFY2(measure.ok(), qPrintable(measure.result.message()));
        QCOMPARE(measure.size, shown);
        QVERIFY2(measure.bytesRead < 16384, qPrintable(QString::number(measure.bytesRead)));
    }

    // A BMP stored top-down gives a negative height; it is a valid picture.
    void topDownBmp()
    {
        QByteArray bmp;
        {
            QBuffer buffer(&bmp);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QImage image(71, 5, QImage::Format_RGB32);
            image.fill(Qt::green);
            QVERIFY(image.save(&buffer, "BMP"));
        }
        QCOMPARE(qFromLittleEndian<qint32>(bmp.constData() + 22), 5);
        qToLittleEndian<qint32>(-5, bmp.data() + 22);
        const QString file = path("topdown.bmp");
        writeBytes(file, bmp);

        const PictureSize::Measure measure = PictureSize::measure(file);
        QVERIFY2(measure.ok(), qPrintable(measure.result.message()));
        QCOMPARE(measure.size, QSize(71, 5));
    }
};

QTEST_GUILESS_MAIN(TestPictureSize)
#include "tst_picturesize.moc"
