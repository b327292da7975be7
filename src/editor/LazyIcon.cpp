/*
 * An icon engine that holds only a file name and loads the real QIcon on the first query; each
 * paint, pixmap or size call is passed on to that loaded icon.
 */
#include "LazyIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace {
class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(const QString &fileName) : m_fileName(fileName) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    // A clone holds only the file name, and loads its own icon when it is first used.
    QIconEngine *clone() const override { return new LazyIconEngine(m_fileName); }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }

private:
    const QIcon &icon()
    {
        // m_icon starts null, so the first query loads it; if loading still yields a null icon,
        // the next query tries again.
        if (m_icon.isNull())
            m_icon = QIcon(m_fileName);
        return m_icon;
    }

    QString m_fileName;
    QIcon m_icon;
};
}

QIcon lazyIcon(const QString &fileName)
{
    // The QIcon takes ownership of the engine it is given.
    return QIcon(new LazyIconEngine(fileName));
}
