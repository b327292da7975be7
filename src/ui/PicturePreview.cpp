#include "PicturePreview.h"

#include "platform/PictureSize.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// Beyond these many pixels decoding would keep the dialog waiting: formats
// that decode straight to a smaller size (JPEG) may be larger than the rest,
// which are decoded whole and scaled afterwards.
constexpr qint64 kMaxScaledDecodePixels = 120'000'000;
constexpr qint64 kMaxWholeDecodePixels = 24'000'000;
// A progressive JPEG is held whole in memory while it decodes, however small
// it is shown: at most this many bytes of it are decoded.
constexpr qint64 kMaxProgressiveBytes = 64 * 1024 * 1024;

bool tooLargeToDecode(const PictureSize::Measure &measure, bool scaledDecode)
{
    const qint64 pixels = qint64(measure.size.width()) * measure.size.height();
    if (measure.progressive && pixels * measure.components * 2 > kMaxProgressiveBytes)
        return true;
    return pixels > (scaledDecode ? kMaxScaledDecodePixels : kMaxWholeDecodePixels);
}
}

PicturePreview::Preview PicturePreview::load(const QString &path, const QSize &area)
{
    Preview preview;
    // Only regular files: reading a pipe or a device would block.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return preview;
    // The reader goes by the file's content, so a JPEG under another name is
    // measured as one.
    QImageReader reader(path);
    const PictureSize::Measure measure =
        reader.format() == "jpeg" ? PictureSize::measureJpeg(path) : PictureSize::measure(path);
    if (!measure.ok() || measure.size.isEmpty())
        return preview;
    preview.size = measure.size;

    if (tooLargeToDecode(measure, reader.supportsOption(QImageIOHandler::ScaledSize)))
        return preview;
    // Fit the area, proportions kept; a picture smaller than the area keeps its size.
    QSize fitted = measure.size;
    if (fitted.width() > area.width() || fitted.height() > area.height())
        fitted = measure.size.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    preview.picture = reader.read();
    return preview;
}

QString PicturePreview::sizeCaption(const QSize &size)
{
    return QStringLiteral("%1 \u00d7 %2 pixels").arg(size.width()).arg(size.height());
}

PicturePreview::PicturePreview(QWidget *parent)
    : QWidget(parent), m_picture(new QLabel(this)), m_size(new QLabel(this))
{
    setObjectName(QStringLiteral("picturePreview"));
    m_picture->setObjectName(QStringLiteral("picturePreviewImage"));
    m_size->setObjectName(QStringLiteral("picturePreviewSize"));
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setFixedSize(kSide + 2 * m_picture->frameWidth(), kSide + 2 * m_picture->frameWidth());
    m_picture->setAlignment(Qt::AlignCenter);
    m_size->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    layout->addWidget(m_size);
    layout->addStretch();
}

QString PicturePreview::sizeText() const
{
    return m_size->text();
}

void PicturePreview::showFile(const QString &path)
{
    m_path = path;
    const Preview preview = load(path, QSize(kSide, kSide));
    m_shown = preview.picture;
    m_picture->setPixmap(m_shown.isNull() ? QPixmap() : QPixmap::fromImage(m_shown));
    m_size->setText(preview.size.isValid() ? sizeCaption(preview.size) : QString());
}
