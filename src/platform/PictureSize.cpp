#include "PictureSize.h"

#include "PathParts.h"
#include "PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <QImageReader>

#include <csetjmp>
#include <limits>
#include <cstring>
#include <memory>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

namespace PictureSize {

namespace {

constexpr int kChunk = 4096;
// Enough of the EXIF segment for its first directory, where the orientation is;
// the rest of the segment (a thumbnail, say) is skipped.
constexpr unsigned kExifBytesKept = 1024;

// libjpeg's own error handler ends the process; this one jumps back to the
// measuring code with the library's message, so unsaved work survives.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

// Feeds libjpeg from the file a chunk at a time and counts what it takes.
struct Source {
    jpeg_source_mgr pub;
    QIODevice *device;
    qint64 bytesRead;
    JOCTET buffer[kChunk];
};

// Everything libjpeg touches lives here, outside the frame that calls setjmp.
struct JpegJob {
    jpeg_decompress_struct info;
    ErrorManager errors;
    Source source;
    int orientation;  // the EXIF orientation, 1 when none is given
};

// The orientation tag (0x0112) of the first image directory of an EXIF APP1
// segment, in either byte order; 1 when absent or unreadable.
int exifOrientation(const JOCTET *data, unsigned length)
{
    static const JOCTET kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (length < 6 + 8 || std::memcmp(data, kExif, 6) != 0)
        return 1;
    const JOCTET *tiff = data + 6;
    const unsigned size = length - 6;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    auto u16 = [tiff, little](unsigned at) {
        return little ? unsigned(tiff[at]) | unsigned(tiff[at + 1]) << 8 : unsigned(tiff[at]) << 8 | unsigned(tiff[at + 1]);
    };
    auto u32 = [&u16, little](unsigned at) {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    const unsigned directory = u32(4);
    if (directory > size - 2)
        return 1;
    const unsigned entries = u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        // Entries past the end of a cut-short segment are not read.
        const unsigned entry = directory + 2 + i * 12;
        if (entry + 12 > size)
            break;
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {  // SHORT
            const unsigned value = u16(entry + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

void errorExit(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

// Warnings (extraneous bytes and the like) do not stop measuring and are not shown.
void ignoreMessage(j_common_ptr) {}

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<Source *>(info->src);
    const qint64 got = source->device->read(reinterpret_cast<char *>(source->buffer), kChunk);
    if (got <= 0) {
        // The header ends early: the file is cut short or unreadable.
        ERREXIT(info, JERR_INPUT_EOF);
        return FALSE;
    }
    source->bytesRead += got;
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = size_t(got);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    auto *source = reinterpret_cast<Source *>(info->src);
    if (count <= 0)
        return;
    if (size_t(count) <= source->pub.bytes_in_buffer) {
        source->pub.next_input_byte += count;
        source->pub.bytes_in_buffer -= size_t(count);
        return;
    }
    // Seek over long segments (an embedded thumbnail, say) instead of reading them.
    const qint64 beyond = qint64(count) - qint64(source->pub.bytes_in_buffer);
    source->pub.bytes_in_buffer = 0;
    if (!source->device->seek(source->device->pos() + beyond))
        ERREXIT(info, JERR_INPUT_EOF);
}

// Kept free of objects with destructors: libjpeg's errors jump back into it.
bool readJpegHeader(JpegJob *job)
{
    job->info.err = jpeg_std_error(&job->errors.pub);
    job->errors.pub.error_exit = errorExit;
    job->errors.pub.output_message = ignoreMessage;
    job->errors.message[0] = '\0';
    if (setjmp(job->errors.back)) {
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    jpeg_create_decompress(&job->info);
    job->source.pub.init_source = initSource;
    job->source.pub.fill_input_buffer = fillInput;
    job->source.pub.skip_input_data = skipInput;
    job->source.pub.resync_to_restart = jpeg_resync_to_restart;
    job->source.pub.term_source = termSource;
    job->source.pub.next_input_byte = nullptr;
    job->source.pub.bytes_in_buffer = 0;
    job->info.src = &job->source.pub;
    jpeg_save_markers(&job->info, JPEG_APP0 + 1, kExifBytesKept);
    jpeg_read_header(&job->info, TRUE);
    job->orientation = 1;
    for (jpeg_saved_marker_ptr marker = job->info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) {
            job->orientation = exifOrientation(marker->data, marker->data_length);
            break;
        }
    }
    jpeg_destroy_decompress(&job->info);
    return true;
}

FileResult failure(const QString &path, FileResult::Status status, const QString &reason)
{
    const QString text = QStringLiteral("Cannot read the picture \"%1\": %2").arg(PathParts::fileName(path), reason);
    return FileResult::failure(status, text);
}

FileResult notAPicture(const QString &path, const QString &reason)
{
    return failure(path, FileResult::Status::NotAPicture, reason);
}

// The file is open unbuffered, so that the bytes counted are the bytes read
// from the file.
Measure measureJpeg(QFile &file, const QString &path)
{
    Measure result;
    auto job = std::make_unique<JpegJob>();
    job->source.device = &file;
    job->source.bytesRead = 0;
    const bool read = readJpegHeader(job.get());
    result.bytesRead = job->source.bytesRead;
    if (!read) {
        result.result = notAPicture(path, QString::fromLocal8Bit(job->errors.message));
        return result;
    }
    result.size = QSize(int(job->info.image_width), int(job->info.image_height));
    result.progressive = job->info.progressive_mode;
    result.components = job->info.num_components;
    // Orientations 5 to 8 turn the picture a quarter: it shows as tall as it is wide.
    if (job->orientation >= 5)
        result.size.transpose();
    return result;
}

}  // namespace

// Measures the file with read once it is open: a folder, pipe or device is
// no picture, and reading one could block.
template <typename Read>
Measure measureOpened(const QString &path, Read read)
{
    QFile file;
    const FileResult opened = PictureFile::open(file, path, QIODevice::Unbuffered);
    if (!opened.ok()) {
        Measure result;
        result.result = failure(path, opened.status(), opened.message());
        return result;
    }
    return read(file);
}

Measure measureJpeg(const QString &path)
{
    return measureOpened(path, [&](QFile &file) { return measureJpeg(file, path); });
}

namespace {

// A BMP stored top-down gives its height as a negative number. The headers
// with that height turned positive describe the same size; they are what the
// reader is given then. Empty for any other file.
QByteArray topDownBmpHeaders(QFile &file)
{
    QByteArray head = file.read(kChunk);
    file.seek(0);
    if (head.size() < 26 || !head.startsWith("BM") || qFromLittleEndian<quint32>(head.constData() + 14) < 40)
        return QByteArray();
    const qint32 height = qFromLittleEndian<qint32>(head.constData() + 22);
    if (height >= 0 || height == std::numeric_limits<qint32>::min())
        return QByteArray();
    qToLittleEndian<qint32>(-height, head.data() + 22);
    return head;
}

Measure measureOther(QFile &file, const QString &path)
{
    Measure result;
    QByteArray bmpHeaders = topDownBmpHeaders(file);
    QBuffer headers(&bmpHeaders);
    QImageReader reader;
    if (bmpHeaders.isEmpty()) {
        reader.setDevice(&file);
    } else {
        headers.open(QIODevice::ReadOnly);
        reader.setDevice(&headers);
        reader.setFormat("bmp");
    }
    if (!reader.canRead()) {
        result.result = notAPicture(path, reader.errorString());
        return result;
    }
    result.size = reader.size();
    if (!result.size.isValid())
        result.result = notAPicture(path, QStringLiteral("the size of this kind of picture cannot be learnt"));
    else if (result.size.isEmpty())  // a header that claims no pixels is damaged
        result.result = notAPicture(path, QStringLiteral("the picture claims a width or height of 0 pixels"));
    if (!result.ok())
        result.size = QSize();
    return result;
}

}

bool isJpegName(const QString &path)
{
    const QString ext = PathParts::extension(path).toLower();
    return ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") || ext == QLatin1String(".jpe")
        || ext == QLatin1String(".jfif");
}

Measure measure(const QString &path)
{
    return measureOpened(path, [&](QFile &file) {
        return isJpegName(path) ? measureJpeg(file, path) : measureOther(file, path);
    });
}

}
