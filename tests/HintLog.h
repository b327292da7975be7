#pragma once
// The status hints a document shows, each after the number of message boxes
// shown by then ("1 Not saved: …"), so that a test sees the reason follow
// the box.
#include "core/Document.h"
#include "ui/MessageBox.h"

#include <QObject>
#include <QStringList>

class HintLog
{
public:
    explicit HintLog(Document &document)
        : m_connection(QObject::connect(&document, &Document::hintShown, [this](const QString &hint) {
              m_hints << QString::number(MessageBox::shown().size()) + QLatin1Char(' ') + hint;
          }))
    {
    }
    ~HintLog() { QObject::disconnect(m_connection); }
    HintLog(const HintLog &) = delete;
    HintLog &operator=(const HintLog &) = delete;

    const QStringList &hints() const { return m_hints; }

private:
    QStringList m_hints;
    QMetaObject::Connection m_connection;
};
