/*
 * Turns a library's file entries into one cache file per library folder and back again. encode
 * writes the dogs of every file first, numbering each name and registration into a table the first
 * time it appears. It then puts the folder, the counts and that table ahead of the dogs, and wraps
 * the whole payload in magic, version, length and a SHA-256 digest. decode checks that wrapper,
 * then the folder, and then every count and index before it fills the caller's list, so any failed
 * check yields no files. load and save tie this to the file that fileFor names under folder().
 */
#include "library/LibraryCache.h"

#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace LibraryCache {

// Magic, version, payload length, payload, SHA-256 of the payload. The
// payload: the folder, the number of files, the table of names, then each
// file with its dogs as numbers into that table.
static const QByteArray kMagic = QByteArrayLiteral("BrindlewickLibraryIndex");
// 4: the own dog's name no longer keeps a heading's "Pedigree of".
// 5: each dog's champion mark.
constexpr quint32 kVersion = 5;
// Far above what 20,000 pedigrees need; a larger file is not a cache of ours.
constexpr qint64 kMostBytes = qint64(256) << 20;
// The SHA-256 digest of the payload that ends every cache file.
constexpr int kDigestBytes = 32;
// No file holds more dogs than its header and 62 boxes.
constexpr qint32 kMostDogs = 63;

QString folder()
{
    const QString set = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
    // cleanPath drops a trailing slash, so "/x/" and "/x" name the same cache folder.
    const QString base = QDir::isAbsolutePath(set) ? QDir::cleanPath(set) : QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/brindlewick");
}

QString fileFor(const QString &libraryFolder)
{
    // Cleaning the path first gives "/a/b/" and "/a/./b" the same cache file; only the first 24
    // hex digits (12 bytes) of the hash go into its name.
    const QByteArray id = QCryptographicHash::hash(QDir::cleanPath(libraryFolder).toUtf8(), QCryptographicHash::Sha256);
    return folder() + QStringLiteral("/library-") + QString::fromLatin1(id.toHex().left(24)) + QStringLiteral(".index");
}

static void writeFacts(QDataStream &out, const DogFacts &facts)
{
    out << facts.registration << facts.born << facts.colour << facts.health;
}

static DogFacts readFacts(QDataStream &in)
{
    DogFacts facts;
    in >> facts.registration >> facts.born >> facts.colour >> facts.health;
    return facts;
}

QByteArray encode(const QString &libraryFolder, const QList<LibraryIndex::FileEntry> &files)
{
    // Names repeat from file to file: each is stored once, and dogs refer to
    // it by number.
    QHash<QString, qint32> numbers;
    QStringList table;
    // Gives a text its existing number, or appends it to the table and returns its new last place:
    // the first distinct name is 0, the next 1, and so on.
    const auto number = [&](const QString &text) {
        const auto it = numbers.constFind(text);
        if (it != numbers.constEnd())
            return *it;
        table << text;
        return *numbers.insert(text, qint32(table.size() - 1));
    };
    // The dogs go into their own buffer first because the table is only whole once every file has
    // been numbered, yet it must come before them in the payload.
    QByteArray dogs;
    {
        QDataStream out(&dogs, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        for (const LibraryIndex::FileEntry &file : files) {
            // The order of these fields must match what decode reads, field for field.
            out << file.stamp.path << file.stamp.size << file.stamp.modified << file.readable << qint8(file.ownSex)
                << qint32(file.dogs.size());
            for (const LibraryIndex::FileDog &dog : file.dogs)
                out << number(dog.name) << (dog.registration.isEmpty() ? qint32(-1) : number(dog.registration))
                    << qint8(dog.sire) << qint8(dog.dam) << dog.champion;
            out << qint32(file.facts.size());
            for (auto it = file.facts.constBegin(); it != file.facts.constEnd(); ++it) {
                // Facts are keyed by the dog's place within this file, not by name.
                out << qint32(it.key());
                writeFacts(out, it.value());
            }
        }
    }
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        // The file count and the table size come first so decode can check them before reading
        // anything large.
        out << QDir::cleanPath(libraryFolder) << qint32(files.size()) << qint32(table.size());
        for (const QString &text : table)
            out << text;
        // writeRawData adds no length prefix, so the dogs follow the table directly in the
        // payload.
        out.writeRawData(dogs.constData(), int(dogs.size()));
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out.writeRawData(kMagic.constData(), int(kMagic.size()));
    // The length lets decode reject a file that was cut short or has bytes added.
    out << kVersion << qint64(payload.size());
    out.writeRawData(payload.constData(), int(payload.size()));
    // The digest covers only the payload; the magic, version and length are checked on their own.
    const QByteArray digest = QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    out.writeRawData(digest.constData(), int(digest.size()));
    return bytes;
}

// With 3 dogs, -1, 0, 1 and 2 pass, and 3 or -2 fail.
static bool validIndex(qint32 index, qint32 count) { return index >= -1 && index < count; }

bool decode(const QByteArray &bytes, const QString &libraryFolder, QList<LibraryIndex::FileEntry> &files,
            LibraryIndex::NameInterner &strings)
{
    // Cleared first, so every false return leaves the caller's list empty.
    files.clear();
    // Head is the magic plus 4 version bytes and 8 length bytes.
    const qsizetype head = kMagic.size() + qsizetype(sizeof(quint32) + sizeof(qint64));
    if (bytes.size() < head + kDigestBytes || !bytes.startsWith(kMagic))
        return false;
    QDataStream header(bytes.mid(kMagic.size(), head - kMagic.size()));
    header.setVersion(QDataStream::Qt_6_4);
    quint32 version = 0;
    qint64 length = -1;
    header >> version >> length;
    // The length must equal exactly the bytes between head and digest.
    if (version != kVersion || length != bytes.size() - head - kDigestBytes)
        return false;
    const QByteArray payload = bytes.mid(head, length);
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != bytes.right(kDigestBytes))
        return false;

    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_4);
    QString forFolder;
    qint32 count = 0;
    qint32 known = 0;
    in >> forFolder >> count >> known;
    // Each name takes at least its four length bytes: a larger count is a lie.
    if (in.status() != QDataStream::Ok || forFolder != QDir::cleanPath(libraryFolder) || count < 0
        || count > LibraryIndex::kMostFiles || known < 0 || known > payload.size() / 4)
        return false;
    QList<QString> names;
    names.reserve(known);
    // Reading stops once the stream fails; the status check after the files rejects the result.
    for (qint32 n = 0; n < known && in.status() == QDataStream::Ok; ++n) {
        QString text;
        in >> text;
        // Every name is passed through the caller's interner before any dog refers to it.
        names << strings.name(text);
    }
    QList<LibraryIndex::FileEntry> read;
    read.reserve(count);
    for (qint32 f = 0; f < count && in.status() == QDataStream::Ok; ++f) {
        LibraryIndex::FileEntry file;
        qint32 dogs = 0;
        qint8 sex = 0;
        in >> file.stamp.path >> file.stamp.size >> file.stamp.modified >> file.readable >> sex >> dogs;
        // The dog count is bounded before reserve, so a damaged count cannot reserve a huge list.
        if (dogs < 0 || dogs > kMostDogs || sex < qint8(DogDetails::Sex::Unknown) || sex > qint8(DogDetails::Sex::Bitch))
            return false;
        file.ownSex = DogDetails::Sex(sex);
        file.dogs.reserve(dogs);
        for (qint32 d = 0; d < dogs; ++d) {
            qint32 name = -1;
            qint32 registration = -1;
            qint8 sire = -1;
            qint8 dam = -1;
            bool champion = false;
            in >> name >> registration >> sire >> dam >> champion;
            // A name must be a real table place, while a registration may be -1 for none.
            if (name < 0 || name >= known || registration < -1 || registration >= known || !validIndex(sire, dogs)
                || !validIndex(dam, dogs))
                return false;
            LibraryIndex::FileDog dog;
            dog.name = names.at(name);
            if (registration >= 0)
                dog.registration = names.at(registration);
            dog.sire = sire;
            dog.dam = dam;
            dog.champion = champion;
            file.dogs.append(dog);
        }
        qint32 withFacts = 0;
        in >> withFacts;
        // There can be at most one facts entry for each dog.
        if (withFacts < 0 || withFacts > dogs)
            return false;
        for (qint32 k = 0; k < withFacts; ++k) {
            qint32 dog = -1;
            in >> dog;
            if (dog < 0 || dog >= dogs)
                return false;
            file.facts.insert(dog, readFacts(in));
        }
        read.append(file);
    }
    // Leftover bytes mean the writer and reader disagree, so the cache is refused.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    // The caller's list is filled only once every check has passed.
    files = read;
    return true;
}

bool load(const QString &libraryFolder, QList<LibraryIndex::FileEntry> &files, LibraryIndex::NameInterner &strings)
{
    // A link at the cache's name is no cache of ours, whatever it names.
    const QString path = fileFor(libraryFolder);
    if (QFileInfo(path).isSymLink())
        return false;
    // kMostBytes is passed as the limit; whatever comes back must still pass decode.
    const QByteArray bytes = RegularFile::read(path, kMostBytes);
    return decode(bytes, libraryFolder, files, strings);
}

FileResult save(const QString &libraryFolder, const QList<LibraryIndex::FileEntry> &files)
{
    // Makes the cache folder first, along with any missing parents.
    QDir().mkpath(folder());
    return SafeWrite::writeFileRefusingLink(fileFor(libraryFolder), encode(libraryFolder, files));
}

}
