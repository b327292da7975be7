#pragma once
#include <QString>

#include <utility>

// The outcome of reading or writing a file: ok, or what kind of failure and
// the system's words for it. Every reader and writer of the program returns
// one; commands turn it into their error box and, where the box has no room
// for it, the status hint.
class [[nodiscard]] FileResult
{
public:
    enum class Status {
        Ok,
        Missing,      // nothing at the path (or no path at all)
        NotRegular,   // a folder, pipe or device stands there
        TooLarge,     // over the reader's size limit
        ReadOnly,     // an existing file without any write permission bit
        ReadFailed,   // the system refused or broke off reading
        WriteFailed,  // the system refused or broke off writing
        NotAPicture,  // read whole, but no picture the program can measure or show
    };

    FileResult() = default;
    static FileResult failure(Status status, QString message) { return FileResult(status, std::move(message)); }
    static FileResult missing(QString message) { return failure(Status::Missing, std::move(message)); }
    static FileResult notRegular(QString message) { return failure(Status::NotRegular, std::move(message)); }
    static FileResult tooLarge(QString message) { return failure(Status::TooLarge, std::move(message)); }
    static FileResult readOnly(QString message) { return failure(Status::ReadOnly, std::move(message)); }
    static FileResult readFailed(QString message) { return failure(Status::ReadFailed, std::move(message)); }
    static FileResult writeFailed(QString message) { return failure(Status::WriteFailed, std::move(message)); }

    bool ok() const { return m_status == Status::Ok; }
    Status status() const { return m_status; }
    // Empty when ok.
    const QString &message() const { return m_message; }
    // The status hint that follows a command's error box: what did not
    // happen, then why ("Not saved: Permission denied").
    QString hint(const QString &outcome) const { return outcome + QStringLiteral(": ") + m_message; }

private:
    FileResult(Status status, QString message) : m_status(status), m_message(std::move(message)) {}

    Status m_status = Status::Ok;
    QString m_message;
};
