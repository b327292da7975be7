// Measuring any file as a picture: no crash, no hang, and a size is only
// reported when it is a real one.
#include "platform/PictureSize.h"

#include <QFile>
#include <QString>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The last byte names the reader and the bytes before it are the file, so
    // each reader is reached on purpose whatever the picture starts with
    // (every JPEG starts with 0xFF).
    static const char *const names[] = {".jpg", ".png", ".gif", ".bmp"};
    if (size == 0)
        return 0;
    const size_t fileSize = size - 1;
    const QString path = QStringLiteral("/tmp/brindlewick-fuzz-%1%2")
                             .arg(getpid())
                             .arg(QLatin1String(names[data[fileSize] % 4]));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return 0;
        out.write(reinterpret_cast<const char *>(data), qint64(fileSize));
    }
    const PictureSize::Measure m = PictureSize::measure(path);
    QFile::remove(path);
    if (m.ok() && (m.size.width() <= 0 || m.size.height() <= 0))
        std::abort();
    if (!m.ok() && m.result.message().isEmpty())
        std::abort();
    return 0;
}
