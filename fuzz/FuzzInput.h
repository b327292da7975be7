#pragma once
// Splits a fuzzer's bytes into the pieces a target needs.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(reinterpret_cast<const char *>(data), qsizetype(size)) {}

    // The bytes up to the next NUL (or the end), consumed.
    QByteArray take()
    {
        const qsizetype end = m_data.indexOf('\0', m_pos);
        const qsizetype stop = end < 0 ? m_data.size() : end;
        const QByteArray piece = m_data.mid(m_pos, stop - m_pos);
        m_pos = end < 0 ? m_data.size() : end + 1;
        return piece;
    }
    QByteArray rest() const { return m_data.mid(m_pos); }
    uint8_t byte()
    {
        return m_pos < m_data.size() ? uint8_t(m_data.at(m_pos++)) : 0;
    }

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
};
